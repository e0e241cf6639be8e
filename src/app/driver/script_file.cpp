#include "app/driver/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace beetle {

namespace {

// Closes the descriptor when the read is over, whichever way it ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ScriptFileRead ReadScriptFile(const std::string& path, std::string& text) {
    // Without blocking, so that opening a pipe nobody writes to comes back at once; what it
    // is comes from the opened descriptor, so nothing can be swapped in between.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return ScriptFileRead::CannotOpen;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return ScriptFileRead::ReadFailed;
    if (S_ISDIR(info.st_mode)) return ScriptFileRead::Folder;
    if (!S_ISREG(info.st_mode)) return ScriptFileRead::NotARegularFile;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > MaxScriptBytes)
        return ScriptFileRead::TooLarge;
    // One byte past the limit tells a file that grew since it was looked at.
    std::string bytes(MaxScriptBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ScriptFileRead::ReadFailed;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > MaxScriptBytes) return ScriptFileRead::TooLarge;
    bytes.resize(got);
    text = std::move(bytes);
    return ScriptFileRead::Read;
}

std::string ScriptFileProblem(ScriptFileRead read) {
    switch (read) {
        case ScriptFileRead::Read:
            return "read";
        case ScriptFileRead::CannotOpen:
        case ScriptFileRead::ReadFailed:
            return "cannot be read";
        case ScriptFileRead::Folder:
            return "is a folder, not a file";
        case ScriptFileRead::NotARegularFile:
            return "is not a regular file";
        case ScriptFileRead::TooLarge:
            return "is larger than 1 MB";
    }
    return "cannot be read";
}

}  // namespace beetle
