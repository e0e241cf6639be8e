#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace engine {

void LogBook::Write(LogLevel level, std::string_view text) {
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.push_back({level, std::string(text)});
    if (echo) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

int LogBook::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.level == level ? 1 : 0;
    return n;
}

bool LogBook::Contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::Info(std::string_view text) {
    Engine::Current().log().Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Engine::Current().log().Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Engine::Current().log().Write(LogLevel::Error, text);
}

}  // namespace engine
