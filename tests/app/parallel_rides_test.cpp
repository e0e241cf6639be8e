// Two autoplayed games on two engines at once, one per thread, write the very traces the same
// two write one after the other: the engines share nothing (instances, events, clocks, ids).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/driver/autoplay.h"
#include "app/driver/game_trace.h"
#include "app/driver/trace_writer.h"
#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/store/temp_folder.h"
#include "support/trace_lines.h"

namespace {

constexpr double Step = 1.0 / 60.0;
// From the age gate through the menu into the ride and well into it.
constexpr int Frames = 20 * 60;

// One game as a player starts it, autoplayed, each frame's trace line written to `trace`.
// Whether every line was written.
bool PlayGame(std::uint64_t seed, const std::string& trace) {
    engine::EngineSetup setup;
    setup.seed = seed;
    engine::Engine e(std::move(setup));
    e.log().echo = false;
    beetle::RegisterGameScenes(e);
    e.LoadScene(beetle::AgeSelectSceneName);
    std::string error;
    auto writer = beetle::TraceWriter::Open(trace, beetle::GameTraceProviders(), error);
    if (!writer) return false;
    beetle::Autoplay autoplay(Step);
    for (int i = 0; i < Frames; ++i) {
        autoplay.BeforeFrame(e);
        e.Frame(Step);
        writer->WriteFrame(e);
    }
    return writer->Flush();
}

TEST(ParallelRides, TwoGamesOnTwoThreadsTraceAsTheSameTwoOneAfterTheOther) {
    const std::array<std::uint64_t, 2> seeds{7, 11};
    testing_support::TempFolder folder;
    auto path = [&](const char* run, int i) {
        return (folder / (std::string(run) + std::to_string(i) + ".jsonl")).string();
    };

    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PlayGame(seeds[i], path("alone", i)));

    std::array<bool, 2> written{false, false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { written[i] = PlayGame(seeds[i], path("together", i)); });
    for (std::thread& t : threads)
        t.join();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(written[i]);
        const auto alone = testing_support::ReadTrace(path("alone", i));
        const auto together = testing_support::ReadTrace(path("together", i));
        ASSERT_EQ(alone.size(), static_cast<std::size_t>(Frames));
        EXPECT_EQ(alone.back()["scene"], beetle::MainSceneName) << "the game reached its ride";
        EXPECT_TRUE(alone.back().contains("speed")) << "with the car on the road";
        ASSERT_EQ(together.size(), alone.size());
        for (std::size_t f = 0; f < alone.size(); ++f)
            ASSERT_EQ(together[f], alone[f]) << "frame " << f;
    }
    EXPECT_NE(testing_support::ReadTrace(path("alone", 0)),
              testing_support::ReadTrace(path("alone", 1)))
        << "the seeds make two different games, so a mix-up would show";
}

}  // namespace
