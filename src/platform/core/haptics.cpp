#include "platform/core/haptics.h"

#include "platform/core/engine.h"

namespace engine {

std::string_view HapticCueName(HapticCue cue) {
    switch (cue) {
        case HapticCue::Crash:
            return "crash";
        case HapticCue::PickUp:
            return "pickUp";
        case HapticCue::LevelUp:
            return "levelUp";
    }
    return "";
}

std::vector<int> VibrationPattern(HapticCue cue) {
    switch (cue) {
        case HapticCue::Crash:
            return {70};  // one firm pulse, felt through the crash's sound
        case HapticCue::PickUp:
            return {12};  // a tick, light enough for a row of gems
        case HapticCue::LevelUp:
            return {30, 60, 30, 60, 90};  // two short and a long: a small fanfare
    }
    return {};
}

Haptics& Haptics::Of(Engine& engine) {
    return engine.Context<Haptics>();
}

void Haptics::Play(HapticCue cue) {
    ++played_[static_cast<int>(cue)];
    if (motor_) motor_(cue);
}

}  // namespace engine
