#include "platform/backend/run_loop.h"

#include <cstdio>
#include <string>

#include "platform/audio/recording_mixer.h"
#include "platform/backend/stop_signals.h"
#include "platform/backend/watched_ride.h"
#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/replay/ride_format.h"
#include "platform/replay/ride_recorder.h"
#include "platform/replay/ride_watch.h"
#include "platform/store/durable_file.h"

namespace engine {

RunSession::RunSession(Engine& engine, RunHost& host, const HeadlessOptions& options,
                       const StopSignals& stopSignals)
    : engine_(engine), host_(host), options_(options), stopSignals_(stopSignals) {
    // In every frame from the first, so that a ride the game begins is recorded from its own.
    RideRecorder::Of(engine_);
}

RunSession::~RunSession() = default;

void RunSession::FollowFocus() {
    const bool paused = host_.Paused();
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetFocused(!paused);
}

bool RunSession::StartWatch(const std::string& file, const std::string& named) {
    watch_ = std::make_unique<WatchedRide>(file, engine_.device().platform, options_.sdk,
                                           options_.rideRules);
    if (!watch_->error().empty()) {
        std::fprintf(stderr, "beetle: %s: %s\n", named.c_str(), watch_->error().c_str());
        watch_.reset();
        return false;
    }
    // The watched ride is heard in place of the game, whose own sound plays on silence until
    // the ride gives the output back.
    watch_->Begin(options_.rideScenes, engine_,
                  engine_.audio().SetOut(std::make_unique<RecordingMixer>()));
    host_.Watch(&watch_->engine());
    // The host takes no input into the game meanwhile, so a press held now would never hear
    // its release: the game finds everything let go in its first frame after the ride.
    engine_.inputCollector().ReleaseAll();
    engine_.log().Write(LogLevel::Info, "watch: a recorded ride plays in place of the game");
    return true;
}

bool RunSession::StepWatch() {
    Engine& watched = watch_->engine();
    const bool replay = options_.replayFirst.has_value();
    host_.BeginWatchedFrame(watched);
    if (watch_->Step()) {
        // A replay's frames are the run's; a watch's are not (the run's engine stood still).
        if (replay) ++ran_;
        const bool last = replay && ran_ >= options_.frames;
        if (const int failed = host_.Present(watched, last)) exitCode_ = failed;
        if (!last) return true;
    }
    if (!replay) {
        host_.Watch(nullptr);
        engine_.audio().SetOut(watch_->TakeSound());
        lastWatchScore_ = watch_->Finish();
        ++watchesEnded_;
        watch_.reset();
        engine_.log().Write(LogLevel::Info, "watch: the ride is over, back to the game");
        return true;
    }
    End(exitCode_);  // its summary is the watched ride's
    const std::int64_t stated = watch_->statedScore();
    const std::optional<std::int64_t> played = watch_->Finish();
    std::printf("beetle: replay: final score %lld (the recording states %lld)\n",
                static_cast<long long>(played.value_or(0)), static_cast<long long>(stated));
    std::fflush(stdout);
    return false;
}

bool RunSession::Step() {
    if (ended_) return false;
    if (const int signal = stopSignals_.Caught()) return End(StopSignals::ExitCode(signal));
    if (!started_) {
        started_ = true;
        if (options_.replayFirst) {
            const ReadResult read = ReadSmallFile(*options_.replayFirst, RideLimits::MaxFileBytes);
            if (read.status != ReadResult::Status::Ok) {
                std::fprintf(stderr, "beetle: cannot read the recording '%s'\n",
                             options_.replayFirst->c_str());
                ended_ = true;
                exitCode_ = 2;
                return false;
            }
            if (!StartWatch(read.text, *options_.replayFirst)) {
                ended_ = true;
                exitCode_ = 2;
                return false;
            }
        }
    }
    if (watch_) {
        if (!host_.Poll(watch_->engine())) return End(exitCode_);
        return StepWatch();
    }
    if (ran_ >= options_.frames) return End(exitCode_);
    if (!host_.Poll(engine_)) return End(exitCode_);
    FollowFocus();
    if (paused_) {
        host_.WhilePaused();
        return true;  // the time away comes as one long delta, which the engine clamps
    }
    const double delta = host_.BeginFrame(engine_);
    if (options_.beforeFrame) {
        if (const HeadlessControl c = options_.beforeFrame(engine_); c.stop) return End(c.exitCode);
    }
    engine_.Frame(delta);
    ++ran_;
    bool stop = false;
    if (options_.afterFrame) {
        if (const HeadlessControl c = options_.afterFrame(engine_); c.stop) {
            exitCode_ = c.exitCode;
            stop = true;
        }
    }
    const bool last = stop || ran_ >= options_.frames;
    if (const int failed = host_.Present(engine_, last)) exitCode_ = failed;
    if (last) return End(exitCode_);
    if (options_.rideScenes) {
        if (const std::optional<std::string> asked = RideWatch::Of(engine_).TakeAsk())
            StartWatch(*asked, "the ride cannot be played");
    }
    return true;
}

WatchReport RunSession::watchReport() const {
    WatchReport report;
    report.ended = watchesEnded_;
    report.lastScore = lastWatchScore_;
    if (watch_) {
        report.playing = true;
        report.framesPlayed = watch_->framesPlayed();
        report.frames = watch_->frames();
        report.stated = watch_->statedScore();
    }
    return report;
}

int RunSession::Run() {
    while (Step()) {
    }
    return exitCode_;
}

bool RunSession::End(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    // Whatever ended the run, the game's state is kept as it was at the end.
    engine_.prefs().Save();
    // A replay's run is the replayed ride's.
    Engine& described = watch_ && options_.replayFirst ? watch_->engine() : engine_;
    std::string line = "beetle: " + std::to_string(ran_) + " frames, ";
    AppendFixed(line, described.time().time, 2);
    line += " s of game time, scene '" + described.ActiveSceneName() + "'\n";
    std::fputs(line.c_str(), options_.summaryOnStderr ? stderr : stdout);
    return false;
}

}  // namespace engine
