// A file's bytes, read-only. Where the system maps files they are mapped rather than copied,
// so only the parts that are read take memory: a font's outlines of the glyphs in use, not
// the whole font. Elsewhere they are read into memory once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileBytes {
  public:
    // Empty when the file cannot be opened or read, or holds nothing.
    static std::optional<FileBytes> Open(const std::string& path);
    // Bytes already in memory, kept by this.
    explicit FileBytes(std::vector<unsigned char> bytes);

    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    FileBytes() = default;
    void Release();

    std::vector<unsigned char> owned_;
    void* mapping_ = nullptr;  // the mapped file, or null when the bytes are owned_
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
