// The platform log: plain lines, warnings and errors. Kept in memory so tests can read them,
// echoed to standard error unless switched off (plain lines only when asked), and kept in a
// file when a run gives one. Not a crash reporter.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log_file.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogBook {
  public:
    void Write(LogLevel level, std::string_view text);
    const std::vector<LogLine>& lines() const { return lines_; }
    int Count(LogLevel level) const;
    // Whether a line at this level contains the text.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    void Clear() { lines_.clear(); }
    // Every line from here on, and those already written, go to this file too. A file that
    // cannot be written gives one warning and is let go.
    void KeepInFile(const std::filesystem::path& path);
    // Standard error gets warnings and errors while this is on...
    bool echo = true;
    // ...and the plain lines too while this is also on (a player's run keeps them in the file).
    bool echoPlainLines = true;

  private:
    void Keep(LogLevel level, std::string_view text);
    void ToFile(LogLevel level, std::string_view text);

    std::vector<LogLine> lines_;
    std::unique_ptr<LogFile> file_;
};

// The facade that game code writes through.
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace engine
