/*
 * Feeds a script into an engine, with BeforeFrame called once ahead of each frame. It releases the
 * keys pressed for the last frame, then either moves a gesture on by one step or passes the lines
 * that are due to Apply. next_ marks the first line not yet applied. Lines held back by a gesture
 * are not dropped but run late, once it is over.
 */
#include "app/driver/script_player.h"

#include <algorithm>
#include <type_traits>

#include "app/driver/ui_lookup.h"
#include "platform/core/engine.h"

namespace beetle {

ScriptPlayer::ScriptPlayer(Script script, bool endAfterScript)
    : script_(std::move(script)), endAfterScript_(endAfterScript) {}

ScriptPlayer::Next ScriptPlayer::BeforeFrame(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    const bool allDone =
        next_ == script_.actions.size() && !gestureUnderWay() && pressedKeys_.empty();
    // A gesture or key release still outstanding keeps the run going past the tail. With the last
    // line at 2 s, the run can end once the clock reaches 3 s.
    if (endAfterScript_ && allDone && now >= script_.EndTime() - TimeTolerance)
        return Next::Finished;

    auto& input = engine.inputCollector();
    // Releases go in before any new press, so a scripted key is down for one frame.
    for (engine::Key key : pressedKeys_)
        input.KeyEvent(key, false);
    pressedKeys_.clear();

    if (gestureUnderWay()) {
        // Returns even after the last step, so the next line waits one more frame.
        ApplyPointerStep(gesture_[gestureStep_++], input);
        return Next::Run;
    }
    // Lines after a quit are not applied, but Run is still returned so the last frame happens; the
    // caller then has to ask quitAfterFrame().
    while (next_ < script_.actions.size() && !quit_ && !gestureUnderWay()) {
        const ScriptAction& action = script_.actions[next_];
        if (action.at > now + TimeTolerance) break;
        // The same key twice at once: the second press waits for the frame after the release.
        if (const auto* key = std::get_if<KeyCommand>(&action.command);
            key &&
            std::find(pressedKeys_.begin(), pressedKeys_.end(), key->key) != pressedKeys_.end())
            break;
        ++next_;
        if (!Apply(action, engine)) return Next::Failed;
    }
    return Next::Run;
}

bool ScriptPlayer::Apply(const ScriptAction& action, engine::Engine& engine) {
    auto& input = engine.inputCollector();
    const auto startGesture = [&](PointerGesture gesture) {
        gesture_ = std::move(gesture);
        gestureStep_ = 0;
        // The first step belongs to this frame and BeforeFrame feeds the others. An empty gesture
        // is never under way and holds nothing up.
        if (gestureUnderWay()) ApplyPointerStep(gesture_[gestureStep_++], input);
    };
    return std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, SwipeCommand>) {
                startGesture(SwipeGesture(c.direction, engine.device()));
            } else if constexpr (std::is_same_v<C, FlickCommand>) {
                // Every step now, before one frame: the collector spreads them out.
                for (const PointerStep& step : SwipeGesture(c.direction, engine.device()))
                    ApplyPointerStep(step, input);
            } else if constexpr (std::is_same_v<C, KeyCommand>) {
                input.KeyEvent(c.key, true);
                pressedKeys_.push_back(c.key);
            } else if constexpr (std::is_same_v<C, TapCommand>) {
                // The object is looked up when the tap falls due, so it has to be active by then,
                // not when the script is loaded.
                const auto centre = UiObjectCentre(engine, c.objectName);
                if (!centre) {
                    failure_ = script_.Message(
                        action.line, "no active UI object named '" + c.objectName + "' to tap");
                    return false;
                }
                startGesture(TapGesture(*centre));
            } else if constexpr (std::is_same_v<C, NetworkCommand>) {
                engine.device().reachability = c.reachability;
            } else if constexpr (std::is_same_v<C, FocusCommand>) {
                engine.SetFocused(c.focused);
            } else {
                // A command type added to the variant without a branch of its own stops the build
                // here.
                static_assert(std::is_same_v<C, QuitCommand>);
                quit_ = true;
            }
            return true;
        },
        action.command);
}

}  // namespace beetle
