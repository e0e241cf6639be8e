// Playing a script: when lines apply, keys down then up, network changes, taps on named UI
// objects, lines waiting for a gesture, the end one second after the last line, and quit.
#include <string>
#include <vector>

#include "app/driver/ui_lookup.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "script_player_fixture.h"

namespace {

using beetle::ScriptPlayer;
using driver_testing::PlayerTest;
using engine::Key;
using engine::NetworkReachability;
using engine::Vec2;
using Next = ScriptPlayer::Next;

// Hears where the pointer went down and up on its object.
struct PointerProbe : engine::Component, engine::PointerHandler {
    // Calls are logged in the order they arrive, so comparing the whole log checks count and order
    // at once.
    std::vector<std::string> log;
    Vec2 downAt, upAt;
    void OnPointerDown(const engine::PointerEvent& e) override {
        log.push_back("down");
        downAt = e.position;
    }
    void OnPointerUp(const engine::PointerEvent& e) override {
        log.push_back("up");
        upAt = e.position;
    }
};

// Each case drives the player by hand instead of through Play, because Play steps at the default
// frame length and the cases need their own.
TEST_F(PlayerTest, ALineAppliesBeforeTheFirstFrameThatStartsAtItsTime) {
    // 30 steps of 1/60 s sum to a hair under 0.5 in doubles; that still counts as 0.5.
    struct Case {
        double step;
        const char* script;
        double firstFrameEnd;  // unscaled time at the end of the frame that sees the key
    };
    // The expected value is the end of the first frame that starts at or after the line's time.
    // With steps of 0.1 and a line at 0.25, frames start at 0, 0.1, 0.2 and 0.3; the last one sees
    // the key and ends at 0.4. In the clamped case frames start at 0, 1/3, 2/3 and 1, so the key's
    // frame ends at 4/3.
    const Case cases[] = {
        {1.0 / 60, "0 key a", 1.0 / 60},
        {1.0 / 60, "0.5 key a", 0.5 + 1.0 / 60},
        {1.0 / 60, "0.51 key a", 0.5 + 2.0 / 60},
        {0.1, "0.25 key a", 0.4},
        {0.5, "0.5 key a", 1.0},
        // Long frames are clamped to a third of a second; the script follows the clamped clock.
        {2.0, "1 key a", 4.0 / 3},
    };
    for (const Case& c : cases) {
        // Every case counts time from zero, so it gets a new engine and needs a new probe in it.
        // The old frames have to go too, since FirstFrameWith searches from the start of the list
        // and would find the previous case's key.
        Recreate({});
        seen.clear();
        Make("probe").AddComponent<driver_testing::InputProbe>().frames = &seen;
        Load(c.script);
        // The slowest case, 0.51 at 1/60 s, sees its key in frame 32, so 40 frames are enough and
        // a key that fails to come ends the loop.
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(player->BeforeFrame(engine()), Next::Run) << c.script;
            Step(1, c.step);
            if (FirstFrameWith(Key::A, true) >= 0) break;
        }
        const int at = FirstFrameWith(Key::A, true);
        ASSERT_GE(at, 0) << c.script;
        EXPECT_NEAR(seen[at].unscaledTime, c.firstFrameEnd, 1e-9) << c.script << " " << c.step;
    }
}

TEST_F(PlayerTest, AKeyIsDownInOneFrameAndUpInTheNext) {
    Load("0.1 key Left\n0.1 key space\n");
    EXPECT_EQ(Play(), Next::Finished);
    const int down = FirstFrameWith(Key::Left, true);
    ASSERT_GE(down, 0);
    // The probe adds one entry per frame, so neighbouring indexes in seen are neighbouring frames.
    EXPECT_EQ(FirstFrameWith(Key::Left, false), down + 1);
    EXPECT_EQ(FirstFrameWith(Key::Space, true), down) << "keys at one time go down together";
    EXPECT_EQ(FirstFrameWith(Key::Space, false), down + 1);
    EXPECT_TRUE(seen[down].keysUp.empty());
}

// Both lines are due at 0.1, but the second press has to wait for the first release, or the two
// would merge into one.
TEST_F(PlayerTest, TheSameKeyTwiceAtOneTimeIsPressedTwice) {
    Load("0.1 key d\n0.1 key d\n");
    Play();
    std::vector<std::string> events;
    for (const auto& f : seen) {
        // Within a frame the downs are logged before the ups. A second press in the frame of the
        // first release would therefore read down, down, up, up and fail the comparison.
        for (Key k : f.keysDown)
            if (k == Key::D) events.push_back("down");
        for (Key k : f.keysUp)
            if (k == Key::D) events.push_back("up");
    }
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(PlayerTest, NetworkOffAndOnChangeReachabilityForTheFrameThatFollows) {
    Load("0.1 network off\n0.2 network on\n0.3 network off\n");
    EXPECT_EQ(Play(), Next::Finished);
    std::vector<NetworkReachability> changes;
    NetworkReachability last = NetworkReachability::ViaLocalAreaNetwork;
    for (const auto& f : seen) {
        if (f.reachability != last) {
            changes.push_back(f.reachability);
            last = f.reachability;
            // The frame that starts at the line's time is the first to see it.
            const double start = f.unscaledTime - testing_support::FrameStep;
            // The change was already added to the list, so its size is the number of the line: the
            // second change is expected at 0.1 * 2 = 0.2, the time of the second line. The probe
            // reads the clock at the frame's end, hence the step taken off above.
            EXPECT_NEAR(start, 0.1 * static_cast<double>(changes.size()), 1e-6);
        }
    }
    EXPECT_EQ(changes, (std::vector<NetworkReachability>{NetworkReachability::NotReachable,
                                                         NetworkReachability::ViaLocalAreaNetwork,
                                                         NetworkReachability::NotReachable}));
    // The script's last word is off, and finishing the run does not put the network back.
    EXPECT_EQ(engine().device().reachability, NetworkReachability::NotReachable);
}

TEST_F(PlayerTest, TapPressesAndReleasesOnTheCentreOfTheNamedObject) {
    auto& go = MakeRect("Play", {160, 80}, {200, -300});
    auto& button = go.AddComponent<engine::Button>();
    auto& probe = go.AddComponent<PointerProbe>();
    int clicks = 0;
    button.onClick.Add(go, [&] { ++clicks; });
    // The anchored position is an offset from the middle of the screen, so the tap is expected 200
    // to the right of it and 300 below, y pointing up.
    const Vec2 centre = ui_testing::ScreenCentre + Vec2{200, -300};

    Load("0.1 tap Play\n");
    EXPECT_EQ(Play(), Next::Finished);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(probe.downAt, centre);
    EXPECT_EQ(probe.upAt, centre);
    int pressFrame = -1, releaseFrame = -1;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].mouseDown) pressFrame = static_cast<int>(i);
        if (seen[i].mouseUp) releaseFrame = static_cast<int>(i);
    }
    EXPECT_EQ(releaseFrame, pressFrame + 1);
}

// All three taps are due at the same time, so this holds only if each gesture runs to its release
// before the next begins, and in the order of the script.
TEST_F(PlayerTest, TapsInARowEachClick) {
    auto& a = MakeRect("A", {100, 100}, {-200, 0});
    auto& b = MakeRect("B", {100, 100}, {200, 0});
    std::vector<std::string> clicks;
    a.AddComponent<engine::Button>().onClick.Add(a, [&] { clicks.push_back("A"); });
    b.AddComponent<engine::Button>().onClick.Add(b, [&] { clicks.push_back("B"); });
    Load("0.1 tap A\n0.1 tap B\n0.1 tap A\n");
    EXPECT_EQ(Play(), Next::Finished);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "A"}));
}

// Five objects compete or nearly compete for one name, and they are switched off one by one to
// show who is next in line. The order of creation matters: the inactive one and the one without a
// rect come before the expected winner and must be passed over.
TEST_F(PlayerTest, ATapFindsTheFirstActiveObjectWithARectInEitherScene) {
    auto& hidden = MakeRect("Target", {50, 50}, {-300, 0});
    hidden.SetActive(false);
    Make("Target");  // no rect: not a UI object
    auto& overlay = MakeCanvas("Overlay");
    auto& persistent = Make("Target", &overlay.transform());
    persistent.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 400});
    // This takes the overlay and its child out of the active scene, which makes the child the
    // candidate of the other scene.
    engine().DontDestroyOnLoad(overlay.gameObject());
    auto& later = MakeRect("Target", {50, 50}, {300, 0});

    EXPECT_EQ(beetle::FindUiObject(engine(), "Target"), later.GetComponent<engine::RectTransform>())
        << "the active scene comes first";
    later.SetActive(false);
    EXPECT_EQ(beetle::FindUiObject(engine(), "Target"),
              persistent.GetComponent<engine::RectTransform>());
    persistent.SetActive(false);
    EXPECT_EQ(beetle::FindUiObject(engine(), "Target"), nullptr);
    EXPECT_EQ(beetle::FindUiObject(engine(), "target"), nullptr) << "names match exactly";
    // Active again, the object made first wins, and the centre is that of its own rect, 300 to the
    // left of the screen's middle.
    hidden.SetActive(true);
    const auto centre = beetle::UiObjectCentre(engine(), "Target");
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, (ui_testing::ScreenCentre + Vec2{-300, 0}));
}

TEST_F(PlayerTest, TappingAMissingObjectFailsWithTheLine) {
    MakeRect("Play", {100, 100});
    Load("0.1 tap Play\n\n0.5 tap Ghost\n0.6 key left\n");
    EXPECT_EQ(Play(), Next::Failed);
    EXPECT_EQ(player->failure(), "script t.txt:3: no active UI object named 'Ghost' to tap");
    EXPECT_EQ(FirstFrameWith(Key::Left, true), -1) << "nothing after the failed line ran";
    // The player fails before the frame is stepped, so the clock stands at the time of the failed
    // line.
    EXPECT_NEAR(engine().time().unscaledTime, 0.5, 1e-6);
}

TEST_F(PlayerTest, LinesWaitUntilAPointerGestureIsOver) {
    // Both lines are due at 0.1, and the swipe takes several frames; the key goes down in the
    // frame after the release.
    Load("0.1 swipe right\n0.1 key w\n");
    Play();
    int release = -1;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].mouseUp) release = static_cast<int>(i);
    ASSERT_GE(release, 0);
    EXPECT_EQ(FirstFrameWith(Key::W, true), release + 1);
}

TEST_F(PlayerTest, TheRunEndsOneSecondAfterTheLastLine) {
    struct Case {
        const char* script;
        int frames;
    };
    // At 60 frames a second the count is the last line's time plus one, times 60: a last line at
    // 0.5 gives 1.5 * 60 = 90. An empty script counts from zero and gives 60.
    const Case cases[] = {
        {"", 60},
        {"0.5 network off", 90},
        {"0.5 network off\n1 key a\n", 120},
        // A swipe at the very end still gets its frames.
        {"0 swipe up", 60},
    };
    for (const Case& c : cases) {
        Recreate({});
        Load(c.script);
        int frames = 0;
        // The limit turns a run that does not finish into a failed comparison instead of an
        // endless loop.
        while (player->BeforeFrame(engine()) == Next::Run && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.script;
    }
}

TEST_F(PlayerTest, WithoutTheEndRuleOnlyTheCallerStopsTheRun) {
    Load("0.1 key a", false);
    // 300 frames are 5 seconds, well past 1.1, where the end rule would have finished this script.
    EXPECT_EQ(Play(300), Next::Run);
    EXPECT_GE(engine().time().unscaledTime, 4.9);
}

TEST_F(PlayerTest, QuitEndsAfterItsFrameAndNothingAfterItRuns) {
    Load("0.2 quit\n0.2 key s\n0.3 key a\n");
    // Play hands back the answer it got before the quitting frame, which is still Run. The flag
    // checked next is what tells this from running out of frames.
    EXPECT_EQ(Play(), Next::Run);
    EXPECT_TRUE(player->quitAfterFrame());
    EXPECT_NEAR(engine().time().unscaledTime, 0.2 + testing_support::FrameStep, 1e-6);
    EXPECT_EQ(FirstFrameWith(Key::S, true), -1);
}

}  // namespace
