// Recorded rides played in the desktop window: `--replay`'s run (a ride autoplayed headless,
// then played in the window from its file alone) comes to the score the recording states and
// shows the Replay mark over the game; the menu's "Watch best ride" plays the kept best ride in
// an engine of its own while the menu stands still, then the menu comes back as it was, and the
// kept rides are left as they were. A ride of other rules than the game's is neither replayed
// nor offered. BEETLE_KEEP_SCREENSHOTS=FOLDER keeps a replayed frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "app/driver/driven_run.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_shelf.h"
#include "platform/replay/ride_writer.h"
#include "platform/store/durable_file.h"
#include "platform/store/file_store.h"
#include "ride/ride_recording_mark.h"
#include "scenes/scene_names.h"
#endif

namespace {

using desktop_testing::Count;
using engine::Pixmap;
using engine::Rect;
using engine::Rgba;

class RideWatchWindow : public desktop_testing::WindowTest {
  protected:
    RideWatchWindow() : WindowTest("beetle-watch-") {}

#if BEETLE_DESKTOP
    // What `--replay` and "watch best ride" set up a recorded ride's engine with.
    static void RideScenes(engine::Engine& e, engine::Engine&) {
        beetle::RegisterGameScenes(e);
        e.LoadScene(beetle::MainSceneName);
    }
    std::string Kept(const char* name) const {
        return engine::ReadSmallFile(folder / name, engine::RideLimits::MaxFileBytes).text;
    }
    // The same ride, its header saying it was played by the rules after the game's.
    static std::string OfOtherRules(const std::string& file) {
        std::string error;
        std::optional<engine::RideRecording> ride = engine::ReadWholeRide(file, error);
        EXPECT_TRUE(ride) << error;
        if (!ride) return {};
        ride->header.rulesVersion = beetle::RideRecordingMark::RulesVersion + 1;
        engine::RideWriter writer;
        for (const engine::RideFrame& f : ride->frames)
            writer.Add(f);
        return writer.Finish(ride->header);
    }
#endif
};

TEST_F(RideWatchWindow, AReplayInTheWindowComesToTheRecordedScoreUnderItsMark) {
#if BEETLE_DESKTOP
    // A whole ride, autoplayed headless with its offer declined.
    beetle::DrivenRun ride;
    ride.registerScenes = beetle::RegisterGameScenes;
    ride.startScene = beetle::AgeSelectSceneName;
    ride.seed = 3;
    ride.dataDir = (folder / "recorded").string();
    ride.autoplay = true;
    ride.rides = 1;
    testing::internal::CaptureStdout();
    ASSERT_EQ(beetle::RunDriven(ride), 0);
    testing::internal::GetCapturedStdout();
    const std::filesystem::path file = folder / "recorded" / engine::LastRideName;
    const engine::RideCheck recorded =
        engine::CheckRide(engine::ReadSmallFile(file, engine::RideLimits::MaxFileBytes).text);
    ASSERT_TRUE(recorded.header) << recorded.error;
    ASSERT_GT(recorded.header->finalScore, 0);

    // Played in a small window (the ride's 1080x1920 screen stretched over it), on the fixed
    // step so that it goes as fast as it can; one frame mid-ride is read back.
    engine::HeadlessOptions run = GameRun(std::numeric_limits<long>::max(), 1, "");
    run.setup = nullptr;
    run.rideScenes = RideScenes;
    run.replayFirst = file.string();
    engine::DesktopOptions desk = Window(180, 320, true);
    long drawn = 0;
    Pixmap mid;
    std::vector<std::string> scenes;
    desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
        if (++drawn == 600) mid = read();
        if (scenes.empty() || scenes.back() != e.ActiveSceneName())
            scenes.push_back(e.ActiveSceneName());
    };
    testing::internal::CaptureStdout();
    const int code = engine::RunDesktop(run, desk);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << out;
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), beetle::MainSceneName) << "the ride from its first frame";
    EXPECT_EQ(drawn, static_cast<long>(recorded.header->frames)) << "each recorded frame once";
    long long played = -1, stated = -1;
    const auto at = out.find("beetle: replay: final score ");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at,
                          "beetle: replay: final score %lld (the recording states %lld)", &played,
                          &stated),
              2)
        << out;
    EXPECT_EQ(played, recorded.header->finalScore);
    EXPECT_EQ(stated, recorded.header->finalScore);

    // The mark: a dark pill at the top centre with a red dot and white lettering.
    ASSERT_EQ(mid.width(), 180);
    const Rect mark{50, 305, 80, 13};
    EXPECT_GT(Count(mid, mark, [](Rgba c) { return c.r > 200 && c.g < 110 && c.b < 110; }), 4)
        << "its red dot";
    EXPECT_GT(Count(mid, mark, [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 12)
        << "its word";
    Keep(mid, "replay_small");
#endif
}

TEST_F(RideWatchWindow, AReplayInTheWindowOfARideOfOtherRulesIsRefusedAsHeadless) {
#if BEETLE_DESKTOP
    ASSERT_EQ(engine::RunHeadless(GameRun(300, 4, beetle::MainSceneName)), 0);
    const std::filesystem::path file = folder / "other.ride";
    ASSERT_EQ(engine::WriteDurably(file, OfOtherRules(Kept(engine::LastRideName))), "");
    engine::HeadlessOptions run = GameRun(std::numeric_limits<long>::max(), 1, "");
    run.setup = nullptr;
    run.rideScenes = RideScenes;
    run.rideRules = beetle::RideRecordingMark::RulesVersion;
    run.replayFirst = file.string();
    engine::DesktopOptions desk = Window(180, 320, true);
    long drawn = 0;
    desk.onFrameDrawn = [&drawn](engine::Engine&, const std::function<Pixmap()>&) { ++drawn; };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::RunDesktop(run, desk), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("final score"), std::string::npos);
    EXPECT_NE(
        said.find("beetle: " + file.string() + ": the ride was played by rules " +
                  std::to_string(beetle::RideRecordingMark::RulesVersion + 1) +
                  ", this game plays " + std::to_string(beetle::RideRecordingMark::RulesVersion)),
        std::string::npos)
        << said;
    EXPECT_EQ(drawn, 0) << "not a frame of it";
#endif
}

TEST_F(RideWatchWindow, WatchBestRideFromTheMenuPlaysItAndComesBackToTheMenu) {
#if BEETLE_DESKTOP
    struct Case {
        const char* name;
        bool bestKept;
        bool otherRules;  // the kept best was played by other rules than the game's
    };
    for (const Case c : {Case{"no best ride kept: no control", false, false},
                         Case{"a best ride kept: it plays", true, false},
                         Case{"a best ride of other rules: as if none, no control", true, true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A short ride, left as the program ends: kept as the last and the best.
        if (c.bestKept) {
            ASSERT_EQ(engine::RunHeadless(GameRun(300, 4, beetle::MainSceneName)), 0);
        }
        if (c.otherRules) {
            const std::string changed = OfOtherRules(Kept(engine::BestRideName));
            ASSERT_FALSE(changed.empty());
            ASSERT_EQ(engine::WriteDurably(folder / engine::BestRideName, changed), "");
        }
        const bool watchable = c.bestKept && !c.otherRules;
        {
            engine::FileStore store(folder);
            store.SetInt("userAge", 30);
            ASSERT_TRUE(store.Save());
        }
        const std::string best = Kept(engine::BestRideName);
        const std::string last = Kept(engine::LastRideName);
        ASSERT_EQ(best.empty(), !c.bestKept);

        const std::string control = "Canvas/Middle/WatchBestRideButton";
        constexpr long Frames = 240;
        engine::HeadlessOptions run = GameRun(Frames, 5, beetle::AgeSelectSceneName);
        run.rideScenes = RideScenes;
        run.rideRules = beetle::RideRecordingMark::RulesVersion;
        desktop_testing::Taps taps({{150, control}});
        long frame = 0;
        engine::Engine* game = nullptr;
        run.beforeFrame = [&](engine::Engine& e) {
            game = &e;
            ++frame;
            if (frame == 150 && !watchable) {
                EXPECT_EQ(e.activeScene().Find(control), nullptr);
                return engine::HeadlessControl::Continue();
            }
            taps.Before(e, frame);
            return engine::HeadlessControl::Continue();
        };
        // Each presented frame: whose it was, its scene and the game's frame count then.
        struct Shown {
            bool watched;
            std::string scene;
            long gameFrame;
        };
        std::vector<Shown> shown;
        Pixmap watching, back;
        engine::DesktopOptions desk = Window(540, 960, false);
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            const bool watched = &e != game;
            shown.push_back({watched, e.ActiveSceneName(), frame});
            if (watched && shown.size() % 100 == 0) watching = read();
            if (!watched && frame == Frames) back = read();
        };
        ASSERT_EQ(engine::RunDesktop(run, desk), 0);
        ASSERT_EQ(frame, Frames);

        long watchedFrames = 0;
        std::size_t firstWatched = shown.size(), lastWatched = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!shown[i].watched) continue;
            ++watchedFrames;
            firstWatched = std::min(firstWatched, i);
            lastWatched = i;
            EXPECT_EQ(shown[i].scene, beetle::MainSceneName) << i;
            EXPECT_EQ(shown[i].gameFrame, 151) << "the menu stands still meanwhile";
        }
        if (!watchable) {
            EXPECT_EQ(watchedFrames, 0);
            continue;
        }
        const engine::RideCheck kept = engine::CheckRide(best);
        ASSERT_TRUE(kept.header) << kept.error;
        EXPECT_EQ(watchedFrames, static_cast<long>(kept.header->frames)) << "the whole ride";
        EXPECT_EQ(lastWatched - firstWatched + 1, static_cast<std::size_t>(watchedFrames))
            << "in one piece";
        ASSERT_LT(lastWatched + 1, shown.size());
        EXPECT_EQ(shown[lastWatched + 1].scene, "OpeningScene") << "back at the menu";
        EXPECT_EQ(shown.back().scene, "OpeningScene");
        EXPECT_EQ(Kept(engine::BestRideName), best) << "watching keeps no ride";
        EXPECT_EQ(Kept(engine::LastRideName), last);
        // The menu as it was: its green play button in its place.
        ASSERT_EQ(back.width(), 540);
        EXPECT_GT(Count(back, Rect{170, 220, 200, 80},
                        [](Rgba p) { return p.g > 140 && p.g > p.r + 40 && p.g > p.b + 30; }),
                  4000);
        if (watching.width() > 0) Keep(watching, "watch_best_ride");
        Keep(back, "watch_back_at_menu");
    }
#endif
}

}  // namespace
