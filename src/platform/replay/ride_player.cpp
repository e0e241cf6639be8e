/*
 * Feeds a recorded ride to an engine, one frame per Step. PrepareForRide must run before the first
 * Step, because a frame states the screen and network only when they change from what the header
 * set. Step decodes into a frame shared with two engine hooks, applies the outside changes itself
 * and then runs the engine's frame, in which the hooks hand out the recorded input and answers.
 */
#include "platform/replay/ride_player.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"

namespace engine {

namespace {
void ApplyScreen(DeviceInfo& d, const RideScreen& s) {
    d.screenWidth = s.width;
    d.screenHeight = s.height;
    d.dpi = s.dpi;
    d.safeArea = s.safeArea;
}
}  // namespace

void PrepareForRide(Engine& engine, const RideHeader& h) {
    engine.random().Seed(h.seed);
    // Skipping counts from the seed, so the seeding has to come first.
    engine.random().Skip(h.randomDraws);
    TimeState& t = engine.time();
    t.frameCount = h.frameCount;
    t.time = h.time;
    t.unscaledTime = h.unscaledTime;
    t.realtimeSinceStartup = h.realtimeSinceStartup;
    t.timeScale = h.timeScale;
    engine.physics().SetCarried(h.physicsCarried);
    DeviceInfo& d = engine.device();
    ApplyScreen(d, h.screen);
    d.systemLanguage = h.language;
    d.reachability = h.reachability;
    PrefStore& prefs = engine.prefs();
    for (const RidePref& p : h.prefs) {
        switch (p.kind) {
            case RidePref::Kind::Int:
                prefs.SetInt(p.key, static_cast<int>(p.intValue));
                break;
            case RidePref::Kind::Float:
                prefs.SetFloat(p.key, p.floatValue);
                break;
            case RidePref::Kind::String:
                prefs.SetString(p.key, p.text);
                break;
        }
    }
}

RidePlayer::RidePlayer(Engine& engine, std::string_view file) : engine_(engine), reader_(file) {
    playing_->answerBase = engine.sdk().answers().scheduled();
    engine.frameHooks().OnInputPolled([playing = playing_](InputState& input) {
        if (playing->on) input = playing->frame.input;
    });
    engine.sdk().answers().DueBy([playing = playing_](std::uint64_t number) {
        // Answers are matched by their distance from the base, signed because one scheduled before
        // it comes out negative: with a base of 5, number 7 is 2 and number 4 is -1.
        const auto n =
            static_cast<std::int64_t>(number) - static_cast<std::int64_t>(playing->answerBase);
        const std::vector<std::int64_t>& answers = playing->frame.answers;
        return std::find(answers.begin(), answers.end(), n) != answers.end();
    });
}

RidePlayer::~RidePlayer() {
    // The input hook stays registered and shares ownership of this state, so it is switched off,
    // while the answers' rule is replaced by an empty one.
    playing_->on = false;
    engine_.sdk().answers().DueBy({});
}

bool RidePlayer::Step() {
    RideFrame& frame = playing_->frame;
    if (!reader_.Next(frame)) return false;
    for (const bool focused : frame.focusChanges)
        engine_.SetFocused(focused);
    if (frame.reachability) engine_.device().reachability = *frame.reachability;
    if (frame.screen) ApplyScreen(engine_.device(), *frame.screen);
    engine_.Frame(frame.delta);
    return true;
}

}  // namespace engine
