// A replay leaves the player's preferences as they were: the headless replay and the verifier
// play in an engine of their own that keeps its values in memory, and the run loop's replay
// (the window's --replay) saves its own engine's values at its end, which it never changed, so
// nothing is written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/app_main.h"
#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"
#include "support/recorded_ride.h"

namespace {

using testing_support::TempFolder;

ino_t FileIdentity(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(ReplayPrefs, AReplayLeavesThePlayersPreferencesFilesAsTheyWere) {
    const TempFolder folder;
    // The ride's own run leaves the player's prefs.json and its backup beside the recording.
    ASSERT_FALSE(
        testing_support::RecordRideIn(folder.path(), 5, beetle::OfferChoice::Decline).empty());
    const std::string ride = (folder / engine::LastRideName).string();
    const std::string dir = folder.path().string();
    ASSERT_TRUE(folder.Exists("prefs.json"));
    ASSERT_TRUE(folder.Exists("prefs.json.bak"));

    struct Case {
        const char* what;
        std::function<int()> run;
    };
    const Case cases[] = {
        {"--replay --headless",
         [&] {
             return beetle::RunApp({"--replay", ride, "--headless", "--data-dir", dir});
         }},
        {"--verify",
         [&] {
             return beetle::RunApp({"--verify", ride, "--data-dir", dir});
         }},
        {"the run loop's replay, as the window's",
         [&] {
             beetle::DrivenRun run;
             run.registerScenes = beetle::RegisterGameScenes;
             run.startScene = beetle::AgeSelectSceneName;
             run.dataDir = dir;
             run.replay = ride;
             return beetle::RunDriven(run);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.Read("prefs.json");
        const std::string backup = folder.Read("prefs.json.bak");
        const ino_t identity = FileIdentity(folder / "prefs.json");
        testing::internal::CaptureStdout();
        const int code = c.run();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(FileIdentity(folder / "prefs.json"), identity) << "not written again";
        EXPECT_EQ(folder.Read("prefs.json"), file);
        EXPECT_EQ(folder.Read("prefs.json.bak"), backup);
        EXPECT_FALSE(folder.Exists("prefs.json.tmp"));
    }
}

}  // namespace
