#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace curvista {

// Run-time error numbers a read can fail with; the classic numbers, because users and old
// documentation know them.
enum class ErrorCode : int {
    SubscriptOutOfRange = 9,
    Overflow = 6,
    OutOfMemory = 7,
    TypeMismatch = 13,
    FileNotFound = 53,
    DeviceIoError = 57,
    InputPastEndOfFile = 62,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PathFileAccessError = 75,
};

// A failed read: which error, in which file, on which line (0 when no line applies).
class ReadError : public std::runtime_error {
public:
    ReadError(ErrorCode code, std::string path, std::int64_t line, std::string detail = {});

    ErrorCode code;
    std::string path;
    std::int64_t line;
    std::string detail;
};

// A data-file error as the user sees it: the exact message text. The shell shows it and ends.
class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(const std::string& message) : std::runtime_error(message) {}
};

const char* ErrorDescription(ErrorCode code);

// The error a file that the system refused to open or read fails with (its errno): 53 for a
// path that leads to no file, 57 only for the device's own input/output error, 67 when the
// process or the system has too many files open, 68 for a device that is not there, 7 for want
// of memory, and 75, access refused, for every other reason.
ErrorCode SystemErrorCode(int error);

// "Run-time error 13: Type mismatch (DEMO.PLT, line 57)." with an optional detail appended.
std::string RuntimeErrorMessage(const ReadError& error);

// A reader's own message for a failure of one kind.
struct OwnMessage {
    ErrorCode code;
    std::string text;
};
// The error the user sees for a failed read: the reader's own message for the failure's code,
// else the run-time error message.
DataFileError UserError(const ReadError& error, std::initializer_list<OwnMessage> own = {});

} // namespace curvista
