#include "content/ride_playback.h"

#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_player.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_recorder.h"
#include "scenes/scene_names.h"

namespace beetle {

RecordingPlay PlayRecording(std::string_view file,
                            const std::function<void(engine::Engine&)>& afterFrame) {
    RecordingPlay play;
    // The whole file is read through first (cheap, and bounded): a refused one builds no
    // engine and plays no frame.
    if (const engine::RideCheck check = engine::CheckRide(file); !check.header) {
        play.error = check.error;
        return play;
    }
    engine::EngineSetup setup;
    setup.device.platform = "headless";
    engine::Engine e(std::move(setup));
    e.log().echo = false;
    engine::RidePlayer player(e, file);
    play.header = player.header();
    if (!player.error().empty()) {
        play.error = player.error();
        return play;
    }
    // The replay's own ride is recorded too: it ends when its scene goes, which the recorded
    // frames stop short of; should it end sooner, its own stated score is the one.
    engine::RideRecorder& again = engine::RideRecorder::Of(e);
    engine::PrepareForRide(e, play.header);
    RegisterGameScenes(e);
    e.LoadScene(MainSceneName);
    while (again.lastFile().empty() && player.Step()) {
        if (afterFrame) afterFrame(e);
    }
    if (!player.error().empty()) {
        play.error = player.error();
        return play;
    }
    play.state = ReadRideFinalState(e, player.framesPlayed());
    if (!again.lastFile().empty()) {
        const engine::RideCheck ended = engine::CheckRide(again.lastFile());
        if (ended.header) play.state.score = ended.header->finalScore;
    }
    return play;
}

}  // namespace beetle
