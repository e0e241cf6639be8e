// The phone's vibration as game code reaches it: a cue (a crash's pulse, a pick-up's tick, a
// level's pattern) goes to the motor the backend gave, and nowhere on a platform without one.
// It knows nothing of the player's switch: the game asks that before it buzzes.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class HapticCue { Crash, PickUp, LevelUp };
inline constexpr int HapticCueCount = 3;

std::string_view HapticCueName(HapticCue cue);
// Milliseconds on, off, on, ... as a browser's navigator.vibrate takes them.
std::vector<int> VibrationPattern(HapticCue cue);

class Haptics {
  public:
    using Motor = std::function<void(HapticCue)>;

    // The engine's own, made on first use.
    static Haptics& Of(Engine& engine);

    // The backend's motor; an empty one: this platform does not vibrate.
    void SetMotor(Motor motor) { motor_ = std::move(motor); }
    bool available() const { return static_cast<bool>(motor_); }
    // To the motor, when there is one; counted either way.
    void Play(HapticCue cue);
    // A cue the player's switch kept from the motor: only counted.
    void Hold(HapticCue cue) { ++held_[static_cast<int>(cue)]; }
    // How often each cue was played, or held, since the engine began (tests, the page's query).
    int played(HapticCue cue) const { return played_[static_cast<int>(cue)]; }
    int held(HapticCue cue) const { return held_[static_cast<int>(cue)]; }

  private:
    Motor motor_;
    int played_[HapticCueCount] = {};
    int held_[HapticCueCount] = {};
};

}  // namespace engine
