/*
 * Turns raw touch, mouse and key events, which may arrive between frames, into one InputState per
 * Poll. The event methods take the mutex, drop the event while accepting_ is false, and otherwise
 * record it in touches_ or in a button's queue of changes. Poll takes the same mutex, reports one
 * phase per touch and at most one queued change per button, and removes what has been fully
 * reported. Turning accepting_ off ends everything held, and Poll still delivers those endings
 * afterwards.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <optional>

namespace engine {

void InputCollector::TouchDown(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    // A finger id reused before the next Poll gets a second entry. The !t.ended tests in move, up
    // and cancel keep later events off the lifted one.
    touches_.push_back({fingerId, position, position, true, false, false, false});
    touchSeen_ = true;
}

void InputCollector::TouchMove(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    for (auto& t : touches_)
        if (t.fingerId == fingerId && !t.ended) {
            // Sticky until Poll clears it: a finger that moves away and back within one frame
            // still reports Moved, with a zero delta.
            t.moved = t.moved || !(t.position == position);
            t.position = position;
        }
}

void InputCollector::TouchUp(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    for (auto& t : touches_)
        if (t.fingerId == fingerId && !t.ended) {
            t.moved = t.moved || !(t.position == position);
            t.position = position;
            t.ended = true;
        }
}

void InputCollector::TouchCancel(int fingerId) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    for (auto& t : touches_)
        if (t.fingerId == fingerId && !t.ended) t.ended = t.canceled = true;
}

void InputCollector::MouseMove(Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    mouse_ = position;
    mouseSeen_ = true;
}

namespace {
template <typename B>
void Change(B& b, bool pressed, Vec2 at = {}) {
    // Repeats of the current state are dropped, so the queue strictly alternates press and
    // release.
    if (b.raw == pressed) return;
    b.raw = pressed;
    b.changes.push_back({pressed, at});
}
// The change this frame reports, if any: where the pointer was when it happened.
template <typename B>
std::optional<Vec2> Report(B& b, bool& down, bool& held, bool& up) {
    down = up = false;
    std::optional<Vec2> at;
    if (!b.changes.empty()) {
        // Press, release, press between two polls takes three frames to show: down, up, down.
        b.reported = b.changes.front().pressed;
        at = b.changes.front().at;
        b.changes.erase(b.changes.begin());
        (b.reported ? down : up) = true;
    }
    held = b.reported;
    return at;
}
}  // namespace

void InputCollector::MouseButton(bool pressed) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    mouseSeen_ = true;
    Change(mouse_button_, pressed, mouse_);
}

void InputCollector::KeyEvent(Key key, bool pressed) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    const auto i = static_cast<std::size_t>(key);
    if (i < keys_.size()) Change(keys_[i], pressed);
    keySeen_ = keySeen_ || pressed;
}

void InputCollector::ReleaseAll() {
    std::lock_guard lock(mutex_);
    ReleaseAllLocked();
}

void InputCollector::SetAccepting(bool accepting) {
    std::lock_guard lock(mutex_);
    if (!accepting) ReleaseAllLocked();
    accepting_ = accepting;
}

// The caller holds mutex_, which is not recursive, so SetAccepting cannot go through ReleaseAll.
// Releases are queued behind earlier changes, and a key still shows its keyUp in a later Poll.
void InputCollector::ReleaseAllLocked() {
    Change(mouse_button_, false, mouse_);
    for (auto& k : keys_)
        Change(k, false);
    for (auto& t : touches_)
        if (!t.ended) t.ended = t.canceled = true;
}

void InputCollector::Poll(InputState& s) {
    std::lock_guard lock(mutex_);
    s.keyboardUsed = keySeen_;
    s.touchUsed = touchSeen_;
    s.touches.clear();
    for (auto& t : touches_) {
        Touch out;
        out.fingerId = t.fingerId;
        if (t.began) {
            // Began where the finger came down, even when it has moved or lifted since: a
            // flick between two frames then shows its whole drag in the frame after.
            out.position = t.lastPolled;
            out.phase = TouchPhase::Began;
            t.began = false;
            s.touches.push_back(out);
            // Leaves ended and lastPolled alone for the next Poll: a touch down at x 10 and lifted
            // at x 50 reports Began at 10 now, then Ended at 50 with a delta of 40.
            continue;
        }
        out.position = t.position;
        out.deltaPosition = t.position - t.lastPolled;
        if (t.ended) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.fingerId = -1;  // reported; forget it
        } else {
            out.phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(out);
        t.lastPolled = t.position;
        t.moved = false;
    }
    std::erase_if(touches_, [](const TrackedTouch& t) { return t.fingerId == -1; });

    s.mousePresent = mouseSeen_;
    // A press or release shows where it happened; the frames between show the pointer now.
    s.mousePosition = Report(mouse_button_, s.mouseDown, s.mouseHeld, s.mouseUp).value_or(mouse_);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        bool down = false, held = false, up = false;
        Report(keys_[i], down, held, up);
        s.keyDown[i] = down;
        s.keyHeld[i] = held;
        s.keyUp[i] = up;
    }
}

}  // namespace engine
