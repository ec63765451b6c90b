#include "app/StandardStreams.h"

#include "app/StderrMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace curvista {

namespace {

// The reason the first write to standard output failed; 0 while none has.
int outputFailure = 0;

void KeepFailure() {
    if (outputFailure == 0) outputFailure = errno != 0 ? errno : EIO;
}

} // namespace

void KeepStandardDescriptors() {
    // In this order each open takes the lowest free number, the missing descriptor's own.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
}

void WriteStandardOutput(const std::string& text) {
    if (outputFailure != 0) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        KeepFailure();
}

bool CloseStandardOutput() {
    errno = 0;
    if (std::fclose(stdout) != 0) KeepFailure();
    if (outputFailure == 0) return true;
    ShowError("Cannot write standard output: " + std::string(std::strerror(outputFailure)) + ".");
    return false;
}

} // namespace curvista
