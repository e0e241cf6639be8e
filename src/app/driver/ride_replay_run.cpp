/*
 * Loads a recording into memory, refuses it early when it cannot be read or was made under other
 * rules, plays it through PlayRecording and turns the outcome into an exit code. The trace is
 * opened only after those early refusals, so a file refused there leaves an existing trace
 * untouched. The result line is printed before the trace's last flush is checked, so the score
 * still shows when the trace fails.
 */
#include "app/driver/ride_replay_run.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/driver/trace_writer.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_rules.h"
#include "platform/store/durable_file.h"
#include "ride/ride_recording_mark.h"

namespace beetle {

int RunReplay(ReplayRun run) {
    const engine::ReadResult read =
        engine::ReadSmallFile(run.path, engine::RideLimits::MaxFileBytes);
    if (read.status != engine::ReadResult::Status::Ok) {
        const char* why = read.status == engine::ReadResult::Status::Missing ? "no such file"
                          : read.status == engine::ReadResult::Status::TooBig
                              ? "larger than a ride recording can be"
                              : "cannot be read";
        std::fprintf(stderr, "beetle: %s: %s\n", run.path.c_str(), why);
        return 2;
    }
    // A ride played by other rules would replay as another ride, to another score: neither a
    // verdict on it nor a replay of it.
    if (const engine::RideReader header(read.text); header.ok()) {
        // A file whose header is not ok skips this check, and after that only PlayRecording's own
        // error can refuse it.
        const std::string refused =
            engine::OtherRulesRefusal(header.header(), RideRecordingMark::RulesVersion);
        if (!refused.empty()) {
            std::fprintf(stderr, "beetle: %s: %s\n", run.path.c_str(), refused.c_str());
            return 2;
        }
    }
    std::optional<TraceWriter> trace;
    if (run.traceTarget) {
        std::string error;
        trace = TraceWriter::Open(*run.traceTarget, std::move(run.trace), error);
        if (!trace) {
            std::fprintf(stderr, "beetle: %s\n", error.c_str());
            return 2;
        }
    }
    const RecordingPlay play = PlayRecording(read.text, [&trace](engine::Engine& e) {
        if (trace) trace->WriteFrame(e);
    });
    if (!play.error.empty()) {
        std::fprintf(stderr, "beetle: %s: %s\n", run.path.c_str(), play.error.c_str());
        return 2;
    }
    const bool matches = play.state.score == play.header.finalScore;
    // When the trace goes to standard output the result line moves to stderr, so the stream holds
    // nothing but trace lines.
    std::FILE* out = trace && trace->toStandardOutput() ? stderr : stdout;
    if (run.verify) {
        std::fprintf(out,
                     "%s: score %" PRId64 ", stated %" PRId64 ", state %s, %" PRIu64 " frames\n",
                     matches ? "verified" : "refuted", play.state.score, play.header.finalScore,
                     play.state.HashText().c_str(), play.state.frames);
    } else {
        std::fprintf(out, "beetle: replay: final score %" PRId64 " (%" PRIu64 " frames)\n",
                     play.state.score, play.state.frames);
    }
    std::fflush(out);
    // Tested before the verdict, so a refuted ride whose trace also failed ends in 3, not 1.
    if (trace && !trace->Flush()) {
        std::fprintf(stderr, "beetle: writing the trace to '%s' failed\n", trace->target().c_str());
        return 3;
    }
    if (run.verify) return matches ? 0 : 1;
    return 0;
}

}  // namespace beetle
