// The platform log: plain lines, warnings and errors. Kept in memory so tests can read them,
// and echoed to standard error unless switched off. Not a crash reporter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    bool echo = true;

  private:
    std::vector<LogLine> lines_;
};

// The facade that game code writes through.
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace engine
