#include "app/driver/trace_writer.h"

#include <nlohmann/json.hpp>

#include "app/driver/trace_number.h"
#include "platform/core/engine.h"

namespace beetle {

nlohmann::json TraceFrame(engine::Engine& engine, const TraceProviders& providers) {
    nlohmann::json frame = nlohmann::json::object();
    providers.Fill(frame);
    if (!frame.is_object()) frame = nlohmann::json::object();  // a provider replaced the line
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
    // Names from the scenes are not checked for UTF-8; a bad byte must not stop the run.
    const std::string line = TraceFrame(engine, providers_)
                                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (std::fputs(line.c_str(), out()) < 0 || std::fputc('\n', out()) == EOF) failed_ = true;
}

bool TraceWriter::Flush() {
    if (std::fflush(out()) != 0) failed_ = true;
    return !failed_ && !std::ferror(out());
}

}  // namespace beetle
