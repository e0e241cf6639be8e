#include "platform/store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

std::string Failure(const char* step, int err) {
    return std::string(step) + ": " + std::system_category().message(err);
}

// Closes the descriptor when the scope ends, whichever way it ends.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can mean the data never made it.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

}  // namespace

std::string WriteDurably(const std::filesystem::path& path, std::string_view text) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Failure("open", errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure("write", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return Failure("fsync", errno);
    if (fd.Close() != 0) return Failure("close", errno);
    return {};
}

std::string RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return Failure("rename", errno);
    return {};
}

std::string SyncFolder(const std::filesystem::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return Failure("open folder", errno);
    // Some file systems cannot sync a folder; their renames are as lasting as they get.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return Failure("fsync folder", errno);
    return {};
}

void RemoveTemporary(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

ReadResult ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult r;
    // Non-blocking, so that a pipe put where the file should be cannot hang the load.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        // A plain file where a folder of the path should be: the file is not there either.
        if (err == ENOENT || err == ENOTDIR) r.status = ReadResult::Status::Missing;
        r.problem = Failure("open", err);
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.problem = Failure("stat", errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.problem = "not a regular file";
        return r;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.status = ReadResult::Status::TooBig;
        r.problem = "larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.problem = Failure("read", errno);
            return r;
        }
        if (n == 0) break;  // shrank while we read: what is there is what we judge
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    r.status = ReadResult::Status::Ok;
    r.text = std::move(text);
    return r;
}

}  // namespace engine
