// Plays a ride recording into a fresh engine of its own with the game's scenes, as every
// replay does (--replay, --verify, the page's verify query, the server's verifier): nothing on
// disk, the stand-ins as a headless run has them. It judges nothing and writes no trace.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/replay/ride_recording.h"
#include "ride/ride_final_state.h"

namespace engine {
class Engine;
}

namespace beetle {

struct RecordingPlay {
    std::string error;  // why the file was refused; empty when it played
    engine::RideHeader header;
    RideFinalState state;  // after the last frame played
};

// Plays `file` into a fresh engine with the game's scenes; `afterFrame` (may be empty) sees
// each frame once it ran.
RecordingPlay PlayRecording(std::string_view file,
                            const std::function<void(engine::Engine&)>& afterFrame = {});

}  // namespace beetle
