#include "app/driver/autoplay_pointer_share.h"

#include <algorithm>
#include <variant>

#include "app/driver/script_player.h"
#include "platform/core/engine.h"

namespace beetle {

PointerShare::PointerShare(const Script* script, double frameSeconds, int gestureFrames)
    : frame_(std::clamp(frameSeconds, 0.0, engine::MaxDeltaTime)), gestureFrames_(gestureFrames) {
    if (!script) return;
    for (const ScriptAction& a : script->actions)
        if (std::holds_alternative<SwipeCommand>(a.command) ||
            std::holds_alternative<FlickCommand>(a.command) ||
            std::holds_alternative<TapCommand>(a.command))
            scriptPointerTimes_.push_back(a.at);
}

bool PointerShare::AutoplayMayStart(engine::Engine& engine) const {
    // The last frame saw the button down, held or let go: a script gesture is under way, or
    // has just ended and the next of its lines may follow at once.
    const engine::InputState& last = engine.input();
    if (last.mouseDown || last.mouseHeld || last.mouseUp) return false;
    const double now = engine.time().unscaledTime;
    // A line due from a frame ago (one held back by a key) until just after a drag started
    // now would end keeps the pointer for the script.
    const double from = now - 1.5 * frame_;
    const double until = now + (gestureFrames_ + 1) * frame_ + ScriptPlayer::TimeTolerance;
    return std::none_of(scriptPointerTimes_.begin(), scriptPointerTimes_.end(),
                        [&](double t) { return t > from && t <= until; });
}

}  // namespace beetle
