#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include "data/Messages.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The fuzz input as a file the readers can open by name, kept in memory.
class MemoryFile {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size) {
        fd_ = memfd_create("curvista-fuzz", 0);
        if (fd_ < 0) throw std::runtime_error("memfd_create failed");
        std::size_t written = 0;
        while (written < size) {
            const ssize_t n = write(fd_, data + written, size - written);
            if (n <= 0) throw std::runtime_error("write failed");
            written += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// Warnings are part of normal reading; the fuzzers only look for crashes and misreads.
class QuietMessages : public curvista::Messages {
public:
    void Warning(const std::string&) override {}
};
