/*
 * Opens the file at the first line, then writes and flushes line by line until the next one would
 * pass MaxBytes.
 */
#include "platform/core/log_file.h"

#include <string>
#include <system_error>
#include <utility>

namespace engine {

LogFile::LogFile(std::filesystem::path path) : path_(std::move(path)) {}

bool LogFile::Append(std::string_view prefix, std::string_view text) {
    // A full file still counts as success, so the caller does not drop it with a warning.
    if (full_) return true;
    if (!file_) {
        std::error_code ec;
        // The error code is not read: a folder that cannot be made shows up as a failed fopen.
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        // "w": each run starts the file anew, so the last run's lines are what it holds.
        file_.reset(std::fopen(path_.c_str(), "w"));
        if (!file_) return false;
    }
    std::string line;
    line.reserve(prefix.size() + text.size() + 1);
    line.append(prefix).append(text).push_back('\n');
    if (written_ + line.size() > MaxBytes) {
        full_ = true;
        line = "the log file is full; this run's later lines are not kept\n";
    }
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                    std::fflush(file_.get()) == 0;
    written_ += line.size();
    return ok;
}

}  // namespace engine
