// The whole game played by the autoplay driver from a fresh data folder with the ad network
// behaving each way: filled and watched, the offer's ad gives the ride one more go (once), the
// doubling ad doubles the score, which goes to the local leaderboard that the menu's popup
// then shows; under every full-screen ad the game stands still; with every ad failing the game
// still reaches the result screen and the menu.
#include <gtest/gtest.h>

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
#include "support/json_bridge.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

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
    args.insert(args.end(), {"--headless", "--data-dir", (folder / "data").string(), "--trace",
                             (folder / "trace.jsonl").string()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Played run;
    run.code = beetle::RunApp(args, additions);
    run.out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    run.frames = testing_support::ReadTrace((folder / "trace.jsonl").string());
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
    look.trace.Add("leaderboardTexts", testing_support::Bridged([](json& frame) {
                       json texts = json::array();
                       if (const auto* popup = engine::FindObjectOfType<beetle::LeaderboardPopup>())
                           for (const engine::Text* t :
                                popup->gameObject().GetComponentsInChildren<engine::Text>())
                               texts.push_back(t->text);
                       frame["leaderboardTexts"] = texts;
                   }));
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

json Key(const json& f, const char* key) {
    return f.contains(key) ? f[key] : json();
}

// A full-screen ad stops the game as another app's screen would: while any of the three shows,
// the clocks, the countdown and the points stand still, and the ride that "Again" asks for
// loads only once its interstitial has gone, starting with the whole of level 1's time.
TEST(AdsFlow, UnderEveryFullScreenAdTheGameStandsStillAndTheNextRideStartsAfterIt) {
    testing_support::TempFolder folder;
    const Played run = Play(folder, {"--autoplay", "--rides", "2", "--offers", "accept", "--ads",
                                     "fill", "--seed", "5"});
    ASSERT_EQ(run.code, 0) << run.out;
    const std::vector<json>& f = run.frames;
    ASSERT_FALSE(f.empty());

    for (const char* unit : {"LevelFinished", "OneMoreChance", "DoubleTheScore"}) {
        SCOPED_TRACE(unit);
        const auto shows = Starts(f, [unit](const json& g) { return Ad(g, unit) == "showing"; });
        EXPECT_EQ(shows.size(), 2u) << "once in each ride (the interstitial: Again, then Menu)";
        int held = 0;
        std::string moved;  // the first thing that did, and where
        for (std::size_t i = 1; i < f.size() && moved.empty(); ++i) {
            if (Ad(f[i - 1], unit) != "showing") continue;
            // The frame after the last one showing is the one the close came in: still held.
            const bool closing = Ad(f[i], unit) != "showing";
            for (const char* key : {"time", "unscaledTime", "remaining", "points"}) {
                // The offer's reward, in the close's own frame, gives the countdown its time.
                if (closing && std::string(key) == "remaining") continue;
                if (Key(f[i], key) != Key(f[i - 1], key) && moved.empty())
                    moved = std::string(key) + " in frame " + f[i]["frame"].dump() + ": " +
                            Key(f[i - 1], key).dump() + " to " + Key(f[i], key).dump();
            }
            ++held;
        }
        EXPECT_EQ(moved, "") << "moved under the ad";
        EXPECT_GT(held, 2 * 250) << "five seconds of each showing, in frames of 1/60 s";
    }

    // "Again": the interstitial over the first result screen, then the second ride.
    const auto interstitials =
        Starts(f, [](const json& g) { return Ad(g, "LevelFinished") == "showing"; });
    ASSERT_FALSE(interstitials.empty());
    std::size_t closed = interstitials[0];
    while (closed < f.size() && Ad(f[closed], "LevelFinished") == "showing")
        ++closed;
    ASSERT_LT(closed, f.size());
    EXPECT_EQ(Key(f[closed], "loading"), Key(f[interstitials[0]], "loading"))
        << "the next ride loaded behind the ad";
    std::size_t counting = interstitials[0];
    while (counting < f.size() && Key(f[counting], "counting") != true)
        ++counting;
    ASSERT_LT(counting, f.size()) << "the second ride never counted";
    EXPECT_GT(counting, closed) << "the second ride ran behind the ad";
    EXPECT_EQ(Key(f[counting], "level"), 1);
    // Its first counting frame has counted only that frame's own step of level 1's 30 s.
    const double step = f[counting]["time"].get<double>() - f[counting - 1]["time"].get<double>();
    EXPECT_GT(step, 0);
    EXPECT_LE(step, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(f[counting]["remaining"].get<double>(), 30 - step, 1e-4);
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
