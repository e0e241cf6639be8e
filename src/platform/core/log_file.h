// The log's lines kept in a file of the data folder, so that a quiet terminal loses nothing:
// started anew by each run and held to a size, so it cannot grow across runs. It decides
// nothing about which lines reach the terminal; the log book does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class LogFile {
  public:
    // A run's file takes this much; one line after it says the rest is not kept.
    static constexpr std::size_t MaxBytes = 1 << 20;

    // Nothing is opened or created before the first line.
    explicit LogFile(std::filesystem::path path);

    // Appends "PREFIXTEXT\n" and flushes it, so that a killed run leaves its lines. False when
    // the file cannot be created or written (the caller stops using it).
    bool Append(std::string_view prefix, std::string_view text);
    const std::filesystem::path& path() const { return path_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::size_t written_ = 0;
    bool full_ = false;
};

}  // namespace engine
