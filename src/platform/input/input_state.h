// What the player did this frame: touches with phases, the mouse's primary button and pointer,
// and keys. Backends feed raw events into an InputCollector; the engine polls it once a frame.
// Positions are in screen pixels with the origin at the bottom left.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Enter,
    Escape,
    Backspace,
    P,  // pause and resume
    // The digit row (and the keypad's digits): the age gate's pad.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// The digit key for 0..9.
constexpr Key DigitKey(int digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}

struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition;         // in a frame with a press or release, where it happened
    bool mousePresent = false;  // false where only touches exist
    bool mouseDown = false;     // pressed this frame
    bool mouseHeld = false;
    bool mouseUp = false;  // released this frame
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyUp{};
    // Since the program started: a key has been pressed, a finger has touched the screen.
    bool keyboardUsed = false;
    bool touchUsed = false;

    bool GetKey(Key k) const { return keyHeld[static_cast<std::size_t>(k)]; }
    bool GetKeyDown(Key k) const { return keyDown[static_cast<std::size_t>(k)]; }
    bool GetKeyUp(Key k) const { return keyUp[static_cast<std::size_t>(k)]; }
};

// Collects raw events between frames and turns them into one frame's InputState.
// Raw events may arrive from a backend callback; Poll runs on the frame loop.
class InputCollector {
  public:
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vec2 position);
    void MouseButton(bool pressed);
    void KeyEvent(Key key, bool pressed);
    // Everything held is let go (the window lost focus).
    void ReleaseAll();
    // Off while the app is in the background: everything held is let go and what arrives
    // until it is on again is dropped, so a click made elsewhere never reaches the game.
    void SetAccepting(bool accepting);

    void Poll(InputState& state);

  private:
    struct TrackedTouch {
        int fingerId;
        Vec2 position;    // where the finger is now
        Vec2 lastPolled;  // where the frames last saw it; until its Began, where it came down
        bool began;       // not yet reported
        bool ended;       // lifted, report Ended once
        bool canceled;
        bool moved;
    };
    void ReleaseAllLocked();

    std::mutex mutex_;
    bool accepting_ = true;
    std::vector<TrackedTouch> touches_;
    Vec2 mouse_;
    bool mouseSeen_ = false;
    bool keySeen_ = false;
    bool touchSeen_ = false;
    // Button and key changes wait in order; each frame reports at most one change per button,
    // so a press and release between two frames shows as down in one frame and up in the next.
    // Each change keeps where the pointer was, so that frame shows it there.
    struct ButtonChange {
        bool pressed;
        Vec2 at;
    };
    struct Button {
        bool raw = false;       // as the device has it now
        bool reported = false;  // as the frames have seen it so far
        std::vector<ButtonChange> changes;
    };
    Button mouse_button_;
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys_{};
};

}  // namespace engine
