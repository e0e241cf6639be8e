/*
 * Opens a file as a read-only run of bytes, mapped where the build and the file allow it and read
 * into a vector otherwise. Open picks the way, and the data pointer and size then serve both
 * alike. The mapping pointer tells which of the two is held, and the moves and Release go by it.
 */
#include "platform/core/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#if !defined(__EMSCRIPTEN__) && __has_include(<sys/mman.h>)
#define BEETLE_MAPS_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Through C's files rather than streams, which would bring the locales into the page.
std::optional<std::vector<unsigned char>> ReadWhole(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long length = std::ftell(file.get());
    // An empty file ends here too, since the mapping passes it by; ftell gives -1 on failure.
    if (length <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<FileBytes> FileBytes::Open(const std::string& path) {
    // A folder or a device would "open" too, with no sensible length.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
#if BEETLE_MAPS_FILES
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        void* mapped = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                            fd, 0);
        ::close(fd);  // the mapping keeps the file
        // A failed open, fstat or mmap is no error yet: the file is then read whole below.
        if (mapped != MAP_FAILED) {
            FileBytes out;
            out.mapping_ = mapped;
            out.data_ = static_cast<const unsigned char*>(mapped);
            out.size_ = static_cast<std::size_t>(st.st_size);
            return out;
        }
    }
#endif
    // No mapping here, or none for this file: read it.
    std::optional<std::vector<unsigned char>> bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    return FileBytes(std::move(*bytes));
}

// owned_ is declared before data_ and size_, so it is filled by the time they read from it.
FileBytes::FileBytes(std::vector<unsigned char> bytes)
    : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}

FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other) return *this;
    // What this held must go first, while mapping_ and size_ still describe it.
    Release();
    owned_ = std::move(other.owned_);
    mapping_ = std::exchange(other.mapping_, nullptr);
    // A moved vector hands over its buffer, so owned_.data() is the address other held; a
    // mapping's pointer is passed on itself.
    data_ = mapping_ ? std::exchange(other.data_, nullptr) : owned_.data();
    size_ = std::exchange(other.size_, 0);
    other.data_ = nullptr;
    return *this;
}

FileBytes::~FileBytes() {
    Release();
}

void FileBytes::Release() {
#if BEETLE_MAPS_FILES
    if (mapping_) ::munmap(mapping_, size_);
#endif
    mapping_ = nullptr;
    owned_.clear();
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
