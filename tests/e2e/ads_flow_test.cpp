// The whole game played by the autoplay driver from a fresh data folder with the ad network
// behaving each way: filled and watched, the offer's ad gives the ride one more go (once), the
// doubling ad doubles the score, which goes to the local leaderboard that the menu's popup
// then shows; with every ad failing the game still reaches the result screen and the menu.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/core/engine.h"
#include "platform/sdk/leaderboard_file.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/text.h"
#include "ride/ride_fixture.h"
#include "services/leaderboard_popup.h"

namespace {

using nlohmann::json;

std::vector<json> Frames(const std::string& text) {
    std::vector<json> frames;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        frames.push_back(json::parse(line, nullptr, false));
    return frames;
}

std::string Popup(const json& f, const char* name) {
    return f.contains("popups") ? f["popups"].value(name, "closed") : "closed";
}
std::string Ad(const json& f, const char* unit) {
    return f.contains("ads") ? f["ads"].value(unit, "none") : "none";
}

// Frames at which `now` starts to hold after a frame where it did not.
template <typename Pred>
std::vector<std::size_t> Starts(const std::vector<json>& frames, Pred now) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (now(frames[i]) && (i == 0 || !now(frames[i - 1]))) at.push_back(i);
    return at;
}

struct Played {
    int code = -1;
    std::string out;
    std::vector<json> frames;
};

Played Play(const testing_support::TempFolder& folder, std::vector<std::string> args,
            const beetle::AppAdditions& additions = {}) {
    ride_testing::ResetRideStatics();
    args.insert(args.end(), {"--headless", "--data-dir", (folder / "data").string(), "--trace",
                             (folder / "trace.jsonl").string()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Played run;
    run.code = beetle::RunApp(args, additions);
    run.out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ride_testing::ResetRideStatics();
    run.frames = Frames(folder.Read("trace.jsonl"));
    return run;
}

TEST(AdsFlow, FilledAndWatchedTheOfferGoesOnOnceAndTheDoubledScoreReachesTheMenusLeaderboard) {
    testing_support::TempFolder folder;
    const Played ride = Play(folder, {"--autoplay", "--rides", "1", "--offers", "accept", "--ads",
                                      "fill", "--seed", "5"});
    ASSERT_EQ(ride.code, 0) << ride.out;
    const std::vector<json>& f = ride.frames;
    ASSERT_FALSE(f.empty());

    const auto offers =
        Starts(f, [](const json& g) { return Popup(g, "OneMoreChancePopup") != "closed"; });
    ASSERT_EQ(offers.size(), 1u) << "one offer in a ride";
    const auto offerAds =
        Starts(f, [](const json& g) { return Ad(g, "OneMoreChance") == "showing"; });
    ASSERT_EQ(offerAds.size(), 1u);
    std::size_t closed = offerAds[0];
    while (closed < f.size() && Ad(f[closed], "OneMoreChance") == "showing")
        ++closed;
    ASSERT_LT(closed, f.size());
    EXPECT_EQ(f[closed]["timeScale"], 1) << "the ride goes on after the ad";
    EXPECT_EQ(f[closed]["counting"], true);
    EXPECT_GT(f[closed]["remaining"].get<double>(), 5) << "with time on the clock again";

    const auto results =
        Starts(f, [](const json& g) { return Popup(g, "TimeIsUpPopup") == "open"; });
    ASSERT_EQ(results.size(), 1u) << "the second time up goes straight to the result screen";
    EXPECT_GT(results[0], closed);
    const auto doublings =
        Starts(f, [](const json& g) { return Ad(g, "DoubleTheScore") == "showing"; });
    ASSERT_EQ(doublings.size(), 1u) << "the doubling offer was taken";
    const long long before = f[doublings[0]]["resultScore"].get<long long>();
    long long after = 0;
    for (const json& g : f)
        if (g["scene"] == "MainScene" && g.contains("resultScore") && g["resultScore"].is_number())
            after = g["resultScore"].get<long long>();
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, 2 * before);
    EXPECT_EQ(f.back()["scene"], "OpeningScene") << "back at the menu";

    // The report reached the board kept in the data folder.
    const engine::sdk::LeaderboardLoad board = engine::sdk::LoadLeaderboard(folder / "data");
    ASSERT_EQ(board.status, engine::sdk::LeaderboardLoad::Status::Ok) << board.problem;
    bool reported = false;
    for (const engine::sdk::LeaderboardRow& row : board.rows)
        if (row.value == after) reported = true;
    EXPECT_TRUE(reported) << "no row holds the doubled score " << after;

    // A later start of the menu: the trophy opens the popup with the player's score on it.
    beetle::AppAdditions look;
    look.trace.Add("leaderboardTexts", [](json& frame) {
        json texts = json::array();
        if (const auto* popup = engine::FindObjectOfType<beetle::LeaderboardPopup>())
            for (const engine::Text* t :
                 popup->gameObject().GetComponentsInChildren<engine::Text>())
                texts.push_back(t->text);
        frame["leaderboardTexts"] = texts;
    });
    folder.Write("menu.txt", "1.5 tap GearButton\n3 tap LeaderboardButton\n7 quit\n");
    const Played menu =
        Play(folder, {"--scene", "OpeningScene", "--script", (folder / "menu.txt").string()}, look);
    ASSERT_EQ(menu.code, 0);
    ASSERT_FALSE(menu.frames.empty());
    const json& last = menu.frames.back();
    EXPECT_EQ(Popup(last, "LeaderboardPopup"), "open");
    EXPECT_FALSE(last["shownRanks"].empty());
    bool shown = false;
    for (const json& t : last["leaderboardTexts"])
        if (t == std::to_string(after)) shown = true;
    EXPECT_TRUE(shown) << "the popup shows no " << after << ": " << last["leaderboardTexts"];
}

class AdsFailing : public testing::TestWithParam<const char*> {};

TEST_P(AdsFailing, TheGameStillReachesTheResultScreenAndTheMenu) {
    testing_support::TempFolder folder;
    const Played ride = Play(folder, {"--autoplay", "--rides", "1", "--offers", "accept", "--ads",
                                      GetParam(), "--seed", "5"});
    ASSERT_EQ(ride.code, 0) << ride.out;
    const std::vector<json>& f = ride.frames;
    ASSERT_FALSE(f.empty());
    for (const char* unit : {"LevelFinished", "DoubleTheScore", "OneMoreChance"})
        EXPECT_TRUE(Starts(f, [unit](const json& g) { return Ad(g, unit) == "showing"; }).empty())
            << unit << " showed";
    EXPECT_EQ(
        Starts(f, [](const json& g) { return Popup(g, "OneMoreChancePopup") != "closed"; }).size(),
        1u)
        << "the offer was made";
    EXPECT_EQ(Starts(f, [](const json& g) { return Popup(g, "TimeIsUpPopup") == "open"; }).size(),
              1u)
        << "the result screen";
    EXPECT_NE(ride.out.find("ride 1: level"), std::string::npos) << ride.out;
    EXPECT_EQ(f.back()["scene"], "OpeningScene") << "back at the menu";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, AdsFailing, testing::Values("nofill", "failshow", "notready"));

}  // namespace
