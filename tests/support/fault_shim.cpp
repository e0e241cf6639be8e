// Preloaded into a run of the real program (LD_PRELOAD) to make chosen file calls fail as a
// failing disk would: opening one path gives an error, or forcing any file to disk fails.
// Tests only; it reads its orders from the environment and changes nothing else.
//   BEETLE_FAULT_OPEN_PATH, BEETLE_FAULT_OPEN_ERRNO: open() of exactly that path fails so
//   BEETLE_FAULT_FSYNC: when set, fsync() of every regular file fails with EIO
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool OpenFails(const char* path) {
    const char* target = std::getenv("BEETLE_FAULT_OPEN_PATH");
    if (!target || !path || std::strcmp(target, path) != 0) return false;
    const char* code = std::getenv("BEETLE_FAULT_OPEN_ERRNO");
    errno = code ? std::atoi(code) : EIO;
    return true;
}

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (OpenFails(path)) return -1;
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (OpenFails(path)) return -1;
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int fsync(int fd) {
    struct stat st {};
    if (std::getenv("BEETLE_FAULT_FSYNC") && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

}  // extern "C"
