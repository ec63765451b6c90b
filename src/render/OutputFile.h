#pragma once

#include <QSaveFile>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace curvista {

// A file or printer job that could not be finished; what() is the user's message and names
// the file and the system's reason: "Cannot write /tmp/FIGURE3.pdf: No space left on device."
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way a file reaches the disk: written whole or not at all. The bytes go to a
// temporary file created exclusively, under a name nobody can guess, in the same directory;
// Commit() replaces the target with it only when every write and the close succeeded. Without
// a Commit the temporary file is removed and an existing file of that name stays as it was.
//
// Writers see a device of our own in front of the file: it gathers their small writes into
// large blocks and hands each block to the file until all of it is written, so a write the
// system cuts short (a full disk, a file size limit) is always carried on until it fails, and
// the failure is kept for Commit. Qt's writers do not all look at what a write returns.
class OutputFile {
public:
    // description precedes the path in messages ("the plotter file "). Throws OutputError when
    // the temporary file cannot be created.
    OutputFile(std::string path, std::string description = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Path() const { return path_; }
    // For writers that take a device (PDF, SVG, PNG); their write errors are caught by Commit.
    QIODevice& Device();
    // Writes all of bytes; throws OutputError.
    void Write(std::string_view bytes);
    // Puts the file in place; throws OutputError naming the reason.
    void Commit();
    // Gives the file up when its writer failed: throws OutputError naming the device's reason,
    // or why when the device saw none. The temporary file goes with the OutputFile.
    [[noreturn]] void Abandon(const char* why) const;

private:
    class Blocks;

    [[noreturn]] void Fail(const std::string& reason) const;
    std::string Reason(const char* fallback) const;

    std::string path_, description_;
    QSaveFile file_;
    std::unique_ptr<Blocks> blocks_;
    int slot_ = -1;
};

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the named temporary files of
// unfinished outputs, then end the program with the signal as it would have ended without
// them. (Where the system can, temporary files have no name at all and vanish by themselves.)
void RemoveUnfinishedOutputsOnSignals();

} // namespace curvista
