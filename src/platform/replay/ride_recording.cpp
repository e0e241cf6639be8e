/*
 * Decides whether two recorded frames are the same: deltas and input coordinates are held to their
 * exact bits, while the screen and the remaining fields go by ==.
 */
#include "platform/replay/ride_recording.h"

#include <cstring>

namespace engine {

namespace {
// Bits are compared instead of values: 0.0f and -0.0f count as different, although == calls them
// equal, and a NaN matches one with the same bits, which == never allows.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Vec2 a, Vec2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
}  // namespace

bool SameInput(const InputState& a, const InputState& b) {
    if (a.touches.size() != b.touches.size()) return false;
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        const Touch& s = a.touches[i];
        const Touch& t = b.touches[i];
        if (s.fingerId != t.fingerId || s.phase != t.phase || !SameBits(s.position, t.position) ||
            !SameBits(s.deltaPosition, t.deltaPosition))
            return false;
    }
    return SameBits(a.mousePosition, b.mousePosition) && a.mousePresent == b.mousePresent &&
           a.mouseDown == b.mouseDown && a.mouseHeld == b.mouseHeld && a.mouseUp == b.mouseUp &&
           a.keyHeld == b.keyHeld && a.keyDown == b.keyDown && a.keyUp == b.keyUp;
}

bool SameFrame(const RideFrame& a, const RideFrame& b) {
    return std::memcmp(&a.delta, &b.delta, sizeof a.delta) == 0 && SameInput(a.input, b.input) &&
           a.reachability == b.reachability && a.screen == b.screen &&
           a.focusChanges == b.focusChanges && a.answers == b.answers;
}

}  // namespace engine
