/*
 * Keeps log lines in memory, echoes them to standard error and copies them to a file when there is
 * one. Log's functions write to the current engine's LogBook, where Write runs Keep and then
 * ToFile.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace engine {

namespace {

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

}  // namespace

void LogBook::Write(LogLevel level, std::string_view text) {
    Keep(level, text);
    ToFile(level, text);
}

void LogBook::Keep(LogLevel level, std::string_view text) {
    // At 10000 lines the oldest 5000 go at once, so lines() , Count and Contains see only what is
    // left.
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.push_back({level, std::string(text)});
    if (echo && (level != LogLevel::Info || echoPlainLines))
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void LogBook::ToFile(LogLevel level, std::string_view text) {
    if (!file_ || file_->Append(Prefix(level), text)) return;
    // Copied first, because reset destroys the LogFile that owns the path. With file_ empty, the
    // warning goes through Keep alone and cannot fail again.
    const std::string path = file_->path().string();
    file_.reset();
    Keep(LogLevel::Warning, "the log file " + path + " cannot be written; its lines are not kept");
}

void LogBook::KeepInFile(const std::filesystem::path& path) {
    file_ = std::make_unique<LogFile>(path);
    // A copy: a failing file adds its warning to the lines.
    const std::vector<LogLine> earlier = lines_;
    // Replaying through ToFile neither stores nor echoes the lines twice; after a failure the
    // remaining calls do nothing.
    for (const LogLine& line : earlier)
        ToFile(line.level, line.text);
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
