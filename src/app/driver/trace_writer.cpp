/*
 * Writes one line of JSON per frame to a file or to standard output. TraceFrame gathers the
 * providers' keys and adds the clock and the scene, and WriteFrame puts the result out. A failed
 * write does not stop the run but is remembered in failed_, so a caller must end with Flush to
 * learn whether the trace is whole.
 */
#include "app/driver/trace_writer.h"

#include "app/driver/trace_number.h"
#include "platform/core/engine.h"
#include "platform/core/json_write.h"

namespace beetle {

engine::json::Value TraceFrame(engine::Engine& engine, const TraceProviders& providers) {
    engine::json::Value frame = engine::json::Value::Object();
    providers.Fill(frame);
    if (!frame.IsObject()) frame = engine::json::Value::Object();  // a provider replaced the line
    // Set after the providers, so the engine's own values win over a provider's key of the same
    // name.
    const engine::TimeState& t = engine.time();
    frame["frame"] = t.frameCount;
    frame["time"] = t.time;
    frame["unscaledTime"] = t.unscaledTime;
    frame["timeScale"] = TraceNumber(t.timeScale);
    frame["scene"] = engine.ActiveSceneName();
    return frame;
}

std::optional<TraceWriter> TraceWriter::Open(const std::string& target, TraceProviders providers,
                                             std::string& error) {
    // Stays null for standard output, where no file is opened.
    std::unique_ptr<std::FILE, Closer> file;
    if (target != StandardOutput) {
        file.reset(std::fopen(target.c_str(), "wb"));
        if (!file) {
            error = "cannot write the trace to '" + target + "'";
            return std::nullopt;
        }
    }
    return TraceWriter(target, std::move(file), std::move(providers));
}

TraceWriter::TraceWriter(std::string target, std::unique_ptr<std::FILE, Closer> file,
                         TraceProviders providers)
    : target_(std::move(target)), file_(std::move(file)), providers_(std::move(providers)) {}

void TraceWriter::WriteFrame(engine::Engine& engine) {
    // Names from the scenes are not checked for UTF-8: the writer replaces a bad byte.
    const std::string line = engine::json::Write(TraceFrame(engine, providers_));
    if (std::fputs(line.c_str(), out()) < 0 || std::fputc('\n', out()) == EOF) failed_ = true;
}

bool TraceWriter::Flush() {
    // Buffered bytes may reach the disk only now, so a full disk can first show here.
    if (std::fflush(out()) != 0) failed_ = true;
    return !failed_ && !std::ferror(out());
}

}  // namespace beetle
