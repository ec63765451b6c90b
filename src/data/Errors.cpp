/*
 * Turns failures into the texts users see. An errno becomes an ErrorCode, a ReadError composes its
 * full message once, when it is built, and UserError either keeps that message or puts a reader's
 * own wording in its place. The resulting DataFileError carries text only, so code and line must
 * be examined before that conversion.
 */
#include "data/Errors.h"

#include <cerrno>

namespace curvista {

namespace {

std::string Describe(ErrorCode code, const std::string& path, std::int64_t line,
                     const std::string& detail) {
    std::string text = "Run-time error " + std::to_string(static_cast<int>(code)) + ": " +
                       ErrorDescription(code) + " (" + path;
    if (line > 0) text += ", line " + std::to_string(line);
    text += ")";
    if (!detail.empty()) text += ": " + detail;
    return text + ".";
}

} // namespace

// The base class is initialized first, so Describe reads path and detail before they are moved
// into the members.
ReadError::ReadError(ErrorCode code, std::string path, std::int64_t line, std::string detail)
    : std::runtime_error(Describe(code, path, line, detail)), code(code), path(std::move(path)),
      line(line), detail(std::move(detail)) {}

const char* ErrorDescription(ErrorCode code) {
    switch (code) {
    case ErrorCode::SubscriptOutOfRange:
        return "Subscript out of range";
    case ErrorCode::Overflow:
        return "Overflow";
    case ErrorCode::OutOfMemory:
        return "Out of memory";
    case ErrorCode::TypeMismatch:
        return "Type mismatch";
    case ErrorCode::FileNotFound:
        return "File not found";
    case ErrorCode::DeviceIoError:
        return "Device I/O error";
    case ErrorCode::InputPastEndOfFile:
        return "Input past end of file";
    case ErrorCode::TooManyFiles:
        return "Too many files";
    case ErrorCode::DeviceUnavailable:
        return "Device unavailable";
    case ErrorCode::PathFileAccessError:
        return "Path/File access error";
    }
    // Reached only by a value that is none of the enumerators. With no default label, a compiler
    // can warn when a new enumerator is left out above.
    return "Application-defined or object-defined error";
}

ErrorCode SystemErrorCode(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return ErrorCode::FileNotFound;
    case EIO:
        return ErrorCode::DeviceIoError;
    case EMFILE:
    case ENFILE:
        return ErrorCode::TooManyFiles;
    case ENXIO:
    case ENODEV:
        return ErrorCode::DeviceUnavailable;
    case ENOMEM:
        return ErrorCode::OutOfMemory;
    default:
        return ErrorCode::PathFileAccessError;
    }
}

std::string RuntimeErrorMessage(const ReadError& error) {
    return error.what();
}

DataFileError UserError(const ReadError& error, std::initializer_list<OwnMessage> own) {
    // The first entry with the code wins, and its text replaces the whole message: path and line
    // appear only if the reader put them there.
    for (const OwnMessage& message : own)
        if (message.code == error.code) return DataFileError(message.text);
    return DataFileError(RuntimeErrorMessage(error));
}

} // namespace curvista
