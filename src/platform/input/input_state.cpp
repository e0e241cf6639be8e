#include "platform/input/input_state.h"

#include <algorithm>

namespace engine {

void InputCollector::TouchDown(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    touches_.push_back({fingerId, position, position, true, false, false, false});
}

void InputCollector::TouchMove(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    for (auto& t : touches_)
        if (t.fingerId == fingerId && !t.ended) {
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
void Change(B& b, bool pressed) {
    if (b.raw == pressed) return;
    b.raw = pressed;
    b.changes.push_back(pressed);
}
template <typename B>
void Report(B& b, bool& down, bool& held, bool& up) {
    down = up = false;
    if (!b.changes.empty()) {
        b.reported = b.changes.front();
        b.changes.erase(b.changes.begin());
        (b.reported ? down : up) = true;
    }
    held = b.reported;
}
}  // namespace

void InputCollector::MouseButton(bool pressed) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    mouseSeen_ = true;
    Change(mouse_button_, pressed);
}

void InputCollector::KeyEvent(Key key, bool pressed) {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    const auto i = static_cast<std::size_t>(key);
    if (i < keys_.size()) Change(keys_[i], pressed);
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

void InputCollector::ReleaseAllLocked() {
    Change(mouse_button_, false);
    for (auto& k : keys_)
        Change(k, false);
    for (auto& t : touches_)
        if (!t.ended) t.ended = t.canceled = true;
}

void InputCollector::Poll(InputState& s) {
    std::lock_guard lock(mutex_);
    s.touches.clear();
    for (auto& t : touches_) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        out.deltaPosition = t.began ? Vec2{} : t.position - t.lastPolled;
        if (t.began) {
            // A touch that began and ended between two frames still shows its Began first.
            out.phase = TouchPhase::Began;
        } else if (t.ended) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            out.phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(out);
        t.lastPolled = t.position;
        t.moved = false;
        if (t.began) {
            t.began = false;
        } else if (t.ended) {
            t.fingerId = -1;  // reported; forget it
        }
    }
    std::erase_if(touches_, [](const TrackedTouch& t) { return t.fingerId == -1; });

    s.mousePresent = mouseSeen_;
    s.mousePosition = mouse_;
    Report(mouse_button_, s.mouseDown, s.mouseHeld, s.mouseUp);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        bool down = false, held = false, up = false;
        Report(keys_[i], down, held, up);
        s.keyDown[i] = down;
        s.keyHeld[i] = held;
        s.keyUp[i] = up;
    }
}

}  // namespace engine
