// The game's input across a watched ride: a press (the mouse's button, a finger, a key) held on
// the menu as a watch begins and let go while the ride plays, when the host hands the game no
// input (as the desktop and the page do), is let go in the game too: after the ride it holds
// nothing, and the next tap on the menu's "Watch best ride" control (or press of the key) is
// taken as one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/backend/run_loop.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/replay/ride_shelf.h"
#include "platform/replay/ride_watch.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/rect_transform.h"
#include "ride/ride_recording_mark.h"
#include "scenes/age_verifier.h"
#include "scenes/scene_names.h"

namespace {

using engine::Engine;
using engine::InputCollector;
using engine::InputState;
using engine::Key;
using engine::Vec2;

// A window whose events reach the game's collector only while no ride is watched; the test
// hands it the player's doings, and one of them may be set to happen while a ride plays.
class DroppingHost final : public engine::RunHost {
  public:
    explicit DroppingHost(Engine& run) : run_(run), sink_(&run.inputCollector()) {}

    // What the player does now: it reaches the game unless a ride is watched.
    void Do(const std::function<void(InputCollector&)>& act) {
        if (sink_) act(*sink_);
    }

    bool Poll(Engine&) override { return true; }
    bool Paused() const override { return false; }
    double BeginFrame(Engine&) override { return 1.0 / 60; }
    int Present(Engine& e, bool) override {
        if (&e == &run_) return 0;
        if (++watchedFrames == 5 && duringWatch) Do(duringWatch);
        return 0;
    }
    void Watch(Engine* watched) override {
        sink_ = watched ? nullptr : &run_.inputCollector();
        if (watched) ++watches;
    }

    std::function<void(InputCollector&)> duringWatch;  // on the fifth watched frame
    long watchedFrames = 0;
    int watches = 0;

  private:
    Engine& run_;
    InputCollector* sink_;
};

enum class Held { Mouse, Finger, Key };

constexpr Key HeldKey = Key::D;  // the menu takes it for nothing

// Presses (down) or lets go of what the case holds, at `at` for the mouse and the finger.
void Hold(Held device, InputCollector& in, Vec2 at, bool down) {
    switch (device) {
        case Held::Mouse:
            in.MouseMove(at);
            in.MouseButton(down);
            break;
        case Held::Finger:
            if (down)
                in.TouchDown(0, at);
            else
                in.TouchUp(0, at);
            break;
        case Held::Key:
            in.KeyEvent(HeldKey, down);
            break;
    }
}

void Press(Held device, InputCollector& in, Vec2 at) {
    Hold(device, in, at, true);
}

void Release(Held device, InputCollector& in, Vec2 at) {
    Hold(device, in, at, false);
}

bool Holds(const InputState& in) {
    bool touching = false;
    for (const engine::Touch& t : in.touches)
        touching = touching || (t.phase != engine::TouchPhase::Ended &&
                                t.phase != engine::TouchPhase::Canceled);
    return in.mouseHeld || touching || in.GetKey(HeldKey);
}

// A short ride of the game's own rules, kept as the program ends.
std::string ShortRide() {
    const testing_support::TempFolder folder;
    engine::HeadlessOptions ride;
    ride.frames = 200;
    ride.seed = 4;
    ride.dataDir = folder.path().string();
    ride.setup = [](Engine& e) {
        beetle::RegisterGameScenes(e);
        e.LoadScene(beetle::MainSceneName);
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::RunHeadless(ride), 0);
    testing::internal::GetCapturedStdout();
    return engine::ReadSmallFile(folder / engine::BestRideName, engine::RideLimits::MaxFileBytes)
        .text;
}

TEST(RideWatchInput, APressHeldAsAWatchBeginsIsLetGoAndTheNextTapIsATap) {
    const std::string file = ShortRide();
    ASSERT_FALSE(file.empty());
    const struct {
        const char* name;
        Held device;
    } cases[] = {
        {"the mouse's button", Held::Mouse}, {"a finger", Held::Finger}, {"a key", Held::Key}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine run;
        run.log().echo = false;
        run.prefs().SetInt(std::string(beetle::AgeVerifier::UserAgeKey), 30);
        engine::RideWatch::Of(run).Offer(
            {[] { return true; }, [&file] { return std::optional<std::string>(file); }},
            beetle::RideRecordingMark::RulesVersion);
        beetle::RegisterGameScenes(run);
        run.LoadScene(beetle::OpeningSceneName);

        DroppingHost host(run);
        const Vec2 aside{40, 40};  // on no control
        host.duringWatch = [&c, aside](InputCollector& in) { Release(c.device, in, aside); };
        engine::HeadlessOptions options;
        options.frames = std::numeric_limits<long>::max();
        options.rideScenes = beetle::WatchedRideScenes(beetle::RegisterGameScenes);
        options.rideRules = beetle::RideRecordingMark::RulesVersion;
        long frame = 0;
        bool heldAtTheWatch = false, heldAfter = true, tapTaken = false;
        Vec2 control;
        options.afterFrame = [&](Engine& e) {
            ++frame;
            if (frame == 20) host.Do([&](InputCollector& in) { Press(c.device, in, aside); });
            if (frame == 25) {
                heldAtTheWatch = Holds(e.input());
                engine::RideWatch::Of(e).AskBest();  // the ride plays after this frame
            }
            if (frame == 27) heldAfter = Holds(e.input());
            // The next tap, well after the menu has come up (its first second takes none).
            if (frame == 120) {
                engine::GameObject* go = e.activeScene().Find("Canvas/Middle/WatchBestRideButton");
                EXPECT_NE(go, nullptr);
                if (go) control = go->GetComponent<engine::RectTransform>()->WorldRect().center();
                host.Do([&](InputCollector& in) { Press(c.device, in, control); });
            }
            if (frame == 121) {
                if (c.device == Held::Key) tapTaken = e.input().GetKeyDown(HeldKey);
                host.Do([&](InputCollector& in) { Release(c.device, in, control); });
            }
            // The tap's click (in frame 122) asks for the ride again, which plays after it.
            if (frame == 123 && c.device != Held::Key) tapTaken = host.watches == 2;
            return frame == 125 ? engine::HeadlessControl::Stop()
                                : engine::HeadlessControl::Continue();
        };
        const engine::StopSignals stopSignals;
        engine::RunSession session(run, host, options, stopSignals);
        testing::internal::CaptureStdout();
        EXPECT_EQ(session.Run(), 0);
        testing::internal::GetCapturedStdout();

        EXPECT_TRUE(heldAtTheWatch) << "the press reached the game";
        EXPECT_GE(host.watchedFrames, 5) << "the release came while the ride played";
        EXPECT_FALSE(heldAfter) << "the game still holds the press after the ride";
        EXPECT_FALSE(Holds(run.input()));
        EXPECT_TRUE(tapTaken) << "the next tap after the ride";
        EXPECT_EQ(host.watches, c.device == Held::Key ? 1 : 2);
    }
}

}  // namespace
