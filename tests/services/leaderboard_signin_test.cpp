// The command line's --signin: ok (the default) or fail, nothing else; and it reaches the game
// services of the run, so that a scripted run in the menu that opens the leaderboard sees the
// board's ranks when signed in and none when the sign-in is refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "app/flags.h"
#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/sound_manager.h"
#include "services/play_services.h"

namespace {

TEST(SignInFlag, IsOkByDefaultAndTakesOnlyOkOrFail) {
    EXPECT_TRUE(beetle::ParseFlags({}).flags.signInSucceeds);
    EXPECT_TRUE(beetle::ParseFlags({"--signin", "ok"}).flags.signInSucceeds);
    EXPECT_FALSE(beetle::ParseFlags({"--signin", "fail"}).flags.signInSucceeds);
    EXPECT_FALSE(beetle::ParseFlags({"--signin=fail"}).flags.signInSucceeds);
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--signin"},
                                                {"--signin", "no"},
                                                {"--signin", "OK"},
                                                {"--signin="}}) {
        EXPECT_FALSE(beetle::ParseFlags(bad).error.empty()) << bad.back();
    }
    EXPECT_NE(beetle::UsageText().find("--signin ok|fail"), std::string::npos);
}

// The ranks the trace's last line shows after the leaderboard has been opened in the menu.
nlohmann::json RanksShown(const std::string& signIn) {
    testing_support::TempFolder folder;
    {
        engine::FileStore store(folder / "data");
        store.SetInt("userAge", 30);
        EXPECT_TRUE(store.Save());
    }
    folder.Write("run.txt", "1.5 tap GearButton\n2.5 tap LeaderboardButton\n4 quit\n");
    const int code = beetle::RunApp({"--headless", "--seed", "3", "--scene", "OpeningScene",
                                     "--signin", signIn, "--script", (folder / "run.txt").string(),
                                     "--trace", (folder / "trace.jsonl").string(), "--data-dir",
                                     (folder / "data").string()});
    EXPECT_EQ(code, 0);
    std::istringstream in(folder.Read("trace.jsonl"));
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    return nlohmann::json::parse(last, nullptr, false)["shownRanks"];
}

TEST(SignInFlag, ReachesTheRunsGameServices) {
    EXPECT_EQ(RanksShown("ok"), (nlohmann::json{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(RanksShown("fail"), nlohmann::json::array()) << "only the spinner turns";
}

}  // namespace
