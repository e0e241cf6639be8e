// Verifying a three-minute ride as `beetle --verify` does, in one process without its start:
// the recording read through, a fresh engine with the ride scene, every recorded frame played
// and the final state hashed. The ride is recorded once first (`--autoplay --seed 7 --frames
// 11400`, 3.1 minutes of ride). The figure to watch is how many times faster than real time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/driver/driven_run.h"
#include "app/driver/ride_replay_run.h"
#include "content/game_scenes.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "scenes/scene_names.h"

namespace {

struct RecordedRide {
    std::string file;
    double seconds = 0;  // of ride, the recorded deltas summed
};

const RecordedRide& ThreeMinuteRide() {
    static const RecordedRide ride = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "beetle-ride-verify-bench";
        std::filesystem::remove_all(folder);
        beetle::DrivenRun run;
        run.registerScenes = beetle::RegisterGameScenes;
        run.startScene = beetle::AgeSelectSceneName;
        run.seed = 7;
        run.frames = 11400;
        run.autoplay = true;
        run.dataDir = folder.string();
        beetle::RunDriven(run);
        RecordedRide r;
        r.file =
            engine::ReadSmallFile(folder / engine::LastRideName, engine::RideLimits::MaxFileBytes)
                .text;
        std::string error;
        if (const auto whole = engine::ReadWholeRide(r.file, error))
            for (const engine::RideFrame& f : whole->frames)
                r.seconds += f.delta;
        std::filesystem::remove_all(folder);
        return r;
    }();
    return ride;
}

void BM_VerifyThreeMinuteRide(benchmark::State& state) {
    const RecordedRide& ride = ThreeMinuteRide();
    if (ride.file.empty()) {
        state.SkipWithError("the three-minute ride was not recorded");
        return;
    }
    bool verified = false;
    for (auto _ : state) {
        const beetle::RecordingPlay play = beetle::PlayRecording(ride.file);
        verified = play.error.empty() && play.state.score == play.header.finalScore;
        benchmark::DoNotOptimize(play.state.Hash());
    }
    state.counters["verified"] = verified ? 1 : 0;
    state.counters["rideSeconds"] = ride.seconds;
    state.counters["timesRealTime"] = benchmark::Counter(
        ride.seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyThreeMinuteRide)->Unit(benchmark::kMillisecond);

}  // namespace
