// Writes the trace: one JSON object per frame, one per line, to a file or standard output,
// with the base keys and whatever the registered providers add. It decides nothing about
// when frames run.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/trace_providers.h"

namespace engine {
class Engine;
}

namespace beetle {

// The line of the frame that just ran: the providers' keys, then frame, time, unscaledTime,
// timeScale and scene, which no provider can overwrite.
engine::json::Value TraceFrame(engine::Engine& engine, const TraceProviders& providers);

class TraceWriter {
  public:
    static constexpr const char* StandardOutput = "-";

    // Opens the target ("-" for standard output); on failure, empty with the reason in error.
    static std::optional<TraceWriter> Open(const std::string& target, TraceProviders providers,
                                           std::string& error);

    void WriteFrame(engine::Engine& engine);
    // Flushes; false when any line so far failed to be written.
    bool Flush();
    bool toStandardOutput() const { return !file_; }
    const std::string& target() const { return target_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    TraceWriter(std::string target, std::unique_ptr<std::FILE, Closer> file,
                TraceProviders providers);
    std::FILE* out() const { return file_ ? file_.get() : stdout; }

    std::string target_;
    std::unique_ptr<std::FILE, Closer> file_;  // empty for standard output
    TraceProviders providers_;
    bool failed_ = false;
};

}  // namespace beetle
