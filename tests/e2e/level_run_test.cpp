// A ride played to level 2 from outside, by the autoplay driver's real swipes: the trace shows
// level 1's leftover seconds banked and the countdown restarted at level 2's 29 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "input/swipe_manager.h"
#include "platform/store/temp_folder.h"
#include "ride/beetle_controller.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

TEST(LevelRun, FinishingLevelOneBanksItsSecondsAndStartsTwentyNine) {
    testing_support::TempFolder folder;
    const std::string data = (folder / "data").string();
    const std::string trace = (folder / "trace.jsonl").string();
    // The first ride on a fresh folder waits on the tutorial; the second one drives.
    ASSERT_EQ(
        beetle::RunApp({"--headless", "--scene", "MainScene", "--frames", "2", "--data-dir", data}),
        0);
    // The script ends the run; the autoplay driver steers through the same input layer.
    folder.Write("ride.txt", "25 quit\n");
    ASSERT_EQ(beetle::RunApp({"--headless", "--scene", "MainScene", "--autoplay", "--script",
                              (folder / "ride.txt").string(), "--seed", "11", "--trace", trace,
                              "--data-dir", data}),
              0);

    std::vector<json> frames = testing_support::ReadTrace((folder / "trace.jsonl").string());
    ASSERT_FALSE(frames.empty());

    std::size_t change = 0;
    for (std::size_t i = 1; i < frames.size() && !change; ++i)
        if (frames[i]["level"] == 2 && frames[i - 1]["level"] == 1) change = i;
    ASSERT_NE(change, 0u) << "level 2 reached within 25 s";
    const json& before = frames[change - 1];
    const json& after = frames[change];
    EXPECT_EQ(before["bonus"].get<double>(), 0.0);
    // What was left of level 1's 30 s is banked, and level 2 counts down from 29.
    EXPECT_NEAR(after["bonus"].get<double>(), before["remaining"].get<double>(), 0.05);
    EXPECT_GT(after["bonus"].get<double>(), 5.0);
    EXPECT_NEAR(after["remaining"].get<double>(), 29.0, 0.05);
    EXPECT_EQ(after["sky"], 1) << "leaving level 1 changes the sky only";
    EXPECT_EQ(after["terrain"], 0);
    EXPECT_TRUE(after["counting"].get<bool>());
}

}  // namespace
