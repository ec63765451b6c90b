#pragma once

#include "data/Messages.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace curvista::test {

// A fresh directory under the system temp directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes the lines, each ended by CR LF, and returns the file's path.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const;
    // Writes the bytes as they are.
    std::string WriteRaw(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Every byte of a file; "" when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);
// The names in a directory, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& directory);
// Runs a shell command; its exit status, or -1 when it did not exit.
int Shell(const std::string& command);

std::string Fixture(const std::string& name);
std::string Demo(const std::string& name);

// A file size limit makes the system cut the writes short, as a full disk does; SIGXFSZ is
// ignored so that the write reports it. Both are put back as they were.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

// Records warnings in order.
class RecordingMessages : public Messages {
public:
    void Warning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

} // namespace curvista::test
