// Preloaded into a test's program: a file system without unnamed temporary files, as NFS and
// some FUSE file systems are. Every open with O_TMPFILE fails with EOPNOTSUPP, so that outputs
// take the path of named temporary files.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

bool Refused(int flags) {
    if ((flags & O_TMPFILE) != O_TMPFILE) return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t ModeOf(std::va_list& arguments) {
    return static_cast<mode_t>(va_arg(arguments, unsigned));
}

template <class Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto next = Next<OpenFunction>("open");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(arguments);
    va_end(arguments);
    return Refused(flags) ? -1 : next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static const auto next = Next<OpenFunction>("open64");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(arguments);
    va_end(arguments);
    return Refused(flags) ? -1 : next(path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    static const auto next = Next<OpenAtFunction>("openat");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(arguments);
    va_end(arguments);
    return Refused(flags) ? -1 : next(directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
    static const auto next = Next<OpenAtFunction>("openat64");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(arguments);
    va_end(arguments);
    return Refused(flags) ? -1 : next(directory, path, flags, mode);
}
}
