#pragma once

#include "render/BlockThread.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace curvista {

// A file or printer job that could not be finished; what() is the user's message and names
// the file and the system's reason: "Cannot write /tmp/FIGURE3.pdf: No space left on device."
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file written whole that is not in place yet: its temporary file, and the name it will have.
// Without PutInPlace the temporary file is removed and a file of that name stays as it was.
class WrittenFile {
public:
    WrittenFile(std::string target, std::string description);
    WrittenFile(WrittenFile&& other) noexcept;
    WrittenFile& operator=(WrittenFile&&) = delete;
    WrittenFile(const WrittenFile&) = delete;
    ~WrittenFile();

    const std::string& Path() const { return path_; }
    std::int64_t Bytes() const { return bytes_; }

    // Writes all of bytes to the temporary file; false (and errno) when the system did not
    // take them all.
    bool WriteAll(std::string_view bytes);
    // Takes the data to the disk: false (and errno) when it could not be.
    bool Sync() const;
    // Gives the temporary file the name; throws OutputError. The data must be on the disk
    // first (Sync, or one sync of its whole file system), so that the name never points to a
    // file a power cut could empty.
    void PutInPlace();

    [[noreturn]] void Fail(const std::string& reason) const;
    // Removes the temporary file: a file of that name stays as it was.
    void Discard();
    int Handle() const { return fd_; }
    // The file system it is on.
    std::uint64_t Device() const { return device_; }

private:
    std::string path_;        // the name the file gets, as the user gave it
    std::string description_; // precedes the path in messages ("the plotter file ")
    std::string temporary_;   // the temporary file's name, "" while it has none
    int fd_ = -1;
    int slot_ = -1; // its entry in the table the signal handlers clean up
    std::uint64_t device_ = 0;
    std::int64_t bytes_ = 0;
    std::int64_t started_ = 0; // bytes whose write-back has been started
};

// Files written whole, waiting to be put in place.
using WrittenFiles = std::vector<WrittenFile>;

// Files are put in place in two steps, which may run on different threads one after the other.
// SyncTogether syncs each file system the files are on once (what one sync costs is paid once
// for them all) and returns the file systems whose files are still to be synced one by one
// (one whose sync failed). PutSyncedInPlace then puts files in place in the order given, those
// of the file systems given synced one by one first, and returns, for each file, "" or the
// message saying why it is not in place; its old file is then kept.
std::vector<std::uint64_t> SyncTogether(const std::vector<const WrittenFile*>& files);
std::vector<std::string> PutSyncedInPlace(WrittenFiles& files,
                                          const std::vector<std::uint64_t>& oneByOne);

// The one way a file reaches the disk: written whole or not at all. The bytes go to a
// temporary file created exclusively in the same directory, without a name where the system
// allows it and otherwise under one nobody can guess; Commit() syncs it and replaces the target
// with it only when every write succeeded. Without a Commit the temporary file is removed and
// an existing file of that name stays as it was.
//
// Writes are gathered into large blocks, and each block is carried on until the system has
// taken all of it or refuses, so a write the system cuts short (a full disk, a file size limit)
// always ends in a failure, which Write or Commit reports. A large file's blocks are written on
// a thread of their own while the next is made.
class OutputFile {
public:
    // description precedes the path in messages ("the plotter file "). With later, Commit()
    // hands the written file over to later instead of putting it in place, for
    // SyncTogether and PutSyncedInPlace. Throws OutputError when the temporary file cannot be
    // created.
    explicit OutputFile(std::string path, std::string description = {},
                        WrittenFiles* later = nullptr);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Path() const { return file_.Path(); }
    // Writes all of bytes; throws OutputError.
    void Write(std::string_view bytes);
    // The same, taking the bytes themselves where they are many: bytes is left empty, or with
    // the room of bytes written before.
    void Take(std::string& bytes);
    // Puts the file in place, or hands it over; throws OutputError naming the reason.
    void Commit();
    // Gives the file up when its writer failed: throws OutputError with why.
    [[noreturn]] void Abandon(const char* why) const;

private:
    void Drain();

    WrittenFile file_;
    WrittenFiles* later_;
    std::string block_;
    bool committed_ = false;
    BlockThread writes_; // last: its thread ends before the file goes
};

// Installs handlers for the signals that end a program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, ...)
// that remove the named temporary files of unfinished outputs, then end the program with the
// signal as it would have ended without them. (Where the system can, temporary files have no name
// at all and vanish by themselves.)
void RemoveUnfinishedOutputsOnSignals();

} // namespace curvista
