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

// The call to the system's own function name, unless it asks for an unnamed file. The mode
// is read as the system's functions read it, there or not.
template <class Function, class... Before>
int Forward(const char* name, int flags, std::va_list& arguments, Before... before) {
    const mode_t mode = static_cast<mode_t>(va_arg(arguments, unsigned));
    if (Refused(flags)) return -1;
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name))(before..., flags, mode);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int result = Forward<OpenFunction>("open", flags, arguments, path);
    va_end(arguments);
    return result;
}

int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int result = Forward<OpenFunction>("open64", flags, arguments, path);
    va_end(arguments);
    return result;
}

int openat(int directory, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int result = Forward<OpenAtFunction>("openat", flags, arguments, directory, path);
    va_end(arguments);
    return result;
}

int openat64(int directory, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int result = Forward<OpenAtFunction>("openat64", flags, arguments, directory, path);
    va_end(arguments);
    return result;
}
}
