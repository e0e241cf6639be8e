// The whole game played from outside by the autoplay driver on a fresh data folder: the age
// typed at the gate, the menu's play button, two rides with their result screens, the
// replay between them and the menu button after the last. The store keeps what the rides left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_fixture.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

TEST(FullFlow, TwoRidesFromAFreshStartLeaveTheirResultsInTheStore) {
    testing_support::TempFolder folder;
    const std::string data = (folder / "data").string();
    const std::string trace = (folder / "trace.jsonl").string();
    ASSERT_EQ(beetle::RunApp({"--headless", "--autoplay", "--rides", "2", "--seed", "5",
                              "--data-dir", data, "--trace", trace}),
              0);

    std::vector<json> frames = testing_support::ReadTrace(trace);
    ASSERT_FALSE(frames.empty());

    // The way through: the gate, the menu, the ride (twice over), and the menu again.
    std::vector<std::string> scenes;
    std::string typed;
    for (const json& f : frames) {
        if (scenes.empty() || scenes.back() != f["scene"]) scenes.push_back(f["scene"]);
        if (f.contains("age")) typed = f["age"];
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"AgeSelectScene", "OpeningScene", "MainScene",
                                                "OpeningScene"}));
    EXPECT_EQ(typed, "25");

    // Each ride's result screen as it last showed, and how many rides ended.
    std::vector<long long> scores;
    long long shownBest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const json& f = frames[i];
        const json& before = frames[i - 1];
        const auto state = [](const json& g) {
            return g.contains("popups") ? g["popups"].value("TimeIsUpPopup", "") : "";
        };
        if (state(f) != "closed" && state(before) == "closed") scores.push_back(0);
        if (state(f) == "open" && f["resultScore"].is_number()) {
            scores.back() = f["resultScore"].get<long long>();
            shownBest = f["bestScore"].get<long long>();
        }
    }
    ASSERT_EQ(scores.size(), 2u) << "two result screens";
    EXPECT_GT(scores[0], 0);

    engine::FileStore store(data);
    EXPECT_EQ(store.GetInt("userAge", 0), 25);
    EXPECT_EQ(store.GetInt("gameFinishCount", 0), 2);
    EXPECT_EQ(store.GetInt("bestScore", 0), *std::max_element(scores.begin(), scores.end()));
    EXPECT_EQ(store.GetInt("bestScore", 0), shownBest);
    EXPECT_EQ(store.GetInt("tutorialShown", 0), 1);
    // The time spent in each way, kept by the lane statistics; the car rode all the while.
    float stayed = 0;
    for (int way = 0; way < 4; ++way) {
        const float seconds = store.GetFloat(std::to_string(way) + "_stayTime", -1);
        EXPECT_GE(seconds, 0) << way;
        stayed += seconds;
    }
    EXPECT_GT(stayed, 10);
    EXPECT_LE(stayed, frames.back()["time"].get<double>() + 1);
}

}  // namespace
