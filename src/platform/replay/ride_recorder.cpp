#include "platform/replay/ride_recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/replay/ride_prefix_hash.h"
#include "platform/sdk/sdk_hub.h"

namespace engine {

namespace {
RideScreen ScreenOf(const DeviceInfo& d) {
    return {d.screenWidth, d.screenHeight, d.dpi, d.safeArea};
}
}  // namespace

RideRecorder& RideRecorder::Of(Engine& engine) {
    RideRecorder& recorder = engine.Context<RideRecorder>();
    if (!recorder.engine_) recorder.Join(engine);
    return recorder;
}

// The hooks hold this recorder: the engine keeps it in its context until its objects are
// gone, and drops the hooks right after, with no frame between.
void RideRecorder::Join(Engine& engine) {
    engine_ = &engine;
    FrameHooks& hooks = engine.frameHooks();
    hooks.OnFrameBegin([this](double delta) { FrameBegin(delta); });
    hooks.OnInputPolled([this](InputState& input) {
        if (haveFrame_) current_.input = input;
    });
    // After the SDK hub's: the answers due this frame have been handed on by now.
    hooks.OnAfterLateUpdate([this] { FrameEnd(); });
    engine.sdk().answers().OnDelivered([this](std::uint64_t number) {
        if (haveFrame_)
            current_.answers.push_back(static_cast<std::int64_t>(number) -
                                       static_cast<std::int64_t>(answerBase_));
    });
    // A reward is signed over the ride's frames so far: those of earlier frames, all written.
    engine.sdk().ads().StampRidesWith([this]() -> std::optional<sdk::RideStamp> {
        if (!recording_) return std::nullopt;
        return sdk::RideStamp{writer_.frames(), RidePrefixHash(header_, writer_)};
    });
}

RideRecorder::Snapshot RideRecorder::Take() const {
    Snapshot s;
    RideHeader& h = s.header;
    h.seed = engine_->random().seed();
    h.randomDraws = engine_->random().draws();
    const TimeState& t = engine_->time();
    h.frameCount = t.frameCount;
    h.time = t.time;
    h.unscaledTime = t.unscaledTime;
    h.realtimeSinceStartup = t.realtimeSinceStartup;
    h.timeScale = t.timeScale;
    h.physicsCarried = engine_->physics().carried();
    const DeviceInfo& d = engine_->device();
    h.screen = ScreenOf(d);
    h.language = d.systemLanguage;
    h.reachability = d.reachability;
    s.answersScheduled = engine_->sdk().answers().scheduled();
    return s;
}

void RideRecorder::FrameBegin(double delta) {
    frameOpen_ = true;
    frameStart_ = Take();
    frameDelta_ = delta;
    frameFocus_ = engine_->pendingFocusChanges();
    if (!recording_) return;
    if (haveFrame_) writer_.Add(current_);
    // A ride no reader would take (left at its result screen for hours) is given up.
    rideSeconds_ += std::min(std::isfinite(delta) && delta > 0 ? delta : 0.0, MaxDeltaTime);
    if (writer_.frames() >= RideLimits::MaxFrames || rideSeconds_ > RideLimits::MaxRideSeconds ||
        writer_.size() > RideLimits::MaxFileBytes / 2) {
        engine_->log().Write(LogLevel::Warning,
                             "the ride's recording is given up: it runs past what a ride can be");
        recording_ = false;
        haveFrame_ = false;
        writer_ = {};
        return;
    }
    OpenFrame();
    const DeviceInfo& d = engine_->device();
    if (d.reachability != lastReach_) current_.reachability = lastReach_ = d.reachability;
    if (const RideScreen screen = ScreenOf(d); !(screen == lastScreen_))
        current_.screen = lastScreen_ = screen;
}

void RideRecorder::OpenFrame() {
    haveFrame_ = true;
    current_ = {};
    current_.delta = frameDelta_;
    current_.focusChanges = frameFocus_;
}

void RideRecorder::Begin(RideStart start) {
    if (frameOpen_) {
        // The device as this frame began is the header's: no change to note in it.
        Start(frameStart_, std::move(start));
        OpenFrame();
    } else {
        Start(Take(), std::move(start));
    }
}

void RideRecorder::Start(const Snapshot& at, RideStart start) {
    engine_->sdk().RideStarted();
    if (at.header.randomDraws > RideLimits::MaxRandomDraws) {
        // No reader would take it: a replay would skip that many draws one by one.
        engine_->log().Write(LogLevel::Warning,
                             "the ride is not recorded: the generator has drawn too much since "
                             "its seed");
        recording_ = false;
        haveFrame_ = false;
        givenUp_ = true;
        return;
    }
    givenUp_ = false;
    header_ = at.header;
    header_.rulesVersion = start.rulesVersion;
    header_.prefs = std::move(start.prefs);
    answerBase_ = at.answersScheduled;
    lastScreen_ = header_.screen;
    lastReach_ = header_.reachability;
    writer_ = {};
    haveFrame_ = false;
    recording_ = true;
    rideSeconds_ = 0;
}

void RideRecorder::End(std::int64_t finalScore) {
    if (!recording_) {
        // Given up: a report of this ride has no file to go with.
        if (givenUp_) engine_->sdk().RideFinished({});
        givenUp_ = false;
        return;
    }
    if (haveFrame_ && !frameOpen_) writer_.Add(current_);
    recording_ = false;
    haveFrame_ = false;
    header_.finalScore = finalScore;
    lastFile_ = writer_.Finish(header_);
    header_.frames = writer_.frames();
    writer_ = {};
    if (keeper_) keeper_(lastFile_, header_);
    // The game services' report of this ride, if one waits for it, takes the file.
    engine_->sdk().RideFinished(lastFile_);
}

}  // namespace engine
