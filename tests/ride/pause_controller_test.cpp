// The ride's pause in the authored ride: the control beside the countdown, P, Escape and a lost
// focus open the pause popup and freeze the ride; Resume, Enter, P or Escape close it and count
// 3, 2, 1 in real time, after which the ride goes on with the countdown exactly where it stood.
// Coming back into focus resumes nothing; no pause opens over another popup, a loading panel or
// the ad network's full-screen ad, nor once the ride is over; Menu leaves for the menu and the
// popup's sound switches mute the ride's music and effects.
#include <functional>
#include <stdexcept>
#include <string>

#include "content/game_scenes.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/ui/rect_transform.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pause_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/time_manager.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/loading_panel.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"

namespace {

using beetle::PausePopup;
using beetle::Popup;
using beetle::TimeManager;
using engine::Key;
using engine::Vec2;

// The fixture drives the authored ride through the engine's own input and focus calls, not through
// the popup's methods, so a test covers the whole way from a key or click to the pause. Load comes
// first in most tests, since pause is null until it has found the popup in the loaded scene.
class PauseTest : public testing_support::EngineTest {
  public:
    // This body runs before the members of this class and the base are destroyed, so the engine
    // and its scene go while the fixture is still whole.
    ~PauseTest() override { engine_.reset(); }
    // The ride past its first frames, the cover gone, the car well on its way.
    void Load(bool tutorialSeen = true) {
        // Written before the scene is loaded, so that the ride's startup already finds the flag.
        engine::Prefs::SetInt("tutorialShown", tutorialSeen ? 1 : 0);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(1);
        pause = engine().FindObjectOfType<PausePopup>();
        if (!pause) throw std::logic_error("no pause popup");
        // With the tutorial unseen the ride is left at its first frame, and the caller decides how
        // much time passes.
        if (tutorialSeen) StepSeconds(1.5);
    }
    TimeManager& timer() { return *TimeManager::Instance(); }
    // Both halves must hold, so EXPECT_FALSE(Running()) passes as soon as either the countdown or
    // the time scale has stopped.
    bool Running() { return timer().IsCounting() && engine::Time::timeScale() == 1; }

    // Key down and key up fall in separate frames, so one press takes two frames; tests that
    // compare times exactly take their marks after it.
    void PressKey(engine::Key key) {
        engine().inputCollector().KeyEvent(key, true);
        Step();
        engine().inputCollector().KeyEvent(key, false);
        Step();
    }
    // The path is relative to Canvas and must name an object with a RectTransform. The pointer
    // goes to the centre of its rectangle, and press and release get a frame each, as in PressKey.
    // A wrong path throws instead of passing as a click that did nothing.
    void Click(const std::string& path) {
        engine::GameObject* go = scene().Find("Canvas/" + path);
        if (!go) throw std::logic_error("no " + path);
        const Vec2 at = go->GetComponent<engine::RectTransform>()->WorldRect().center();
        engine().inputCollector().MouseMove(at);
        engine().inputCollector().MouseButton(true);
        Step();
        engine().inputCollector().MouseButton(false);
        Step();
    }
    void Focus(bool focused) {
        engine().SetFocused(focused);
        Step();
    }
    // Throws on a missing object, so callers can use the reference without a null check.
    template <typename T>
    T& Only() {
        T* t = engine().FindObjectOfType<T>();
        if (!t) throw std::logic_error("none in the scene");
        return *t;
    }

    PausePopup* pause = nullptr;
};

// The ways to ask for a pause, and to answer it.
struct Way {
    const char* name;
    std::function<void(PauseTest&)> act;
};
// PauseAndResume picks entries by index, so reordering them changes the pairs it runs. The names
// go into test names, which must stay plain identifiers, and "FocusLost" is also compared as text
// in two tests that then give the focus back.
const Way Openers[] = {
    {"PauseButton", [](PauseTest& t) { t.Click("OverlaySafeArea/PauseButton"); }},
    {"KeyP", [](PauseTest& t) { t.PressKey(Key::P); }},
    {"KeyEscape", [](PauseTest& t) { t.PressKey(Key::Escape); }},
    {"FocusLost", [](PauseTest& t) { t.Focus(false); }},
};
// Indexed by the second number of PauseAndResume's parameter, so the order matters here too.
const Way Resumers[] = {
    {"ResumeButton", [](PauseTest& t) { t.Click("PausePopup/Bar/ResumeButton"); }},
    {"KeyEnter", [](PauseTest& t) { t.PressKey(Key::Enter); }},
    {"KeyP", [](PauseTest& t) { t.PressKey(Key::P); }},
    {"KeyEscape", [](PauseTest& t) { t.PressKey(Key::Escape); }},
};

// The parameter is an index into Openers followed by one into Resumers.
class PauseAndResume : public PauseTest,
                       public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PauseAndResume, TheRideStandsStillThenCountsThreeSecondsAndGoesOnWhereItStood) {
    Load();
    const Way& opener = Openers[std::get<0>(GetParam())];
    const Way& resumer = Resumers[std::get<1>(GetParam())];
    ASSERT_TRUE(Running());
    opener.act(*this);
    if (std::string(opener.name) == "FocusLost") Focus(true);  // back: still paused
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(timer().IsCounting());
    EXPECT_TRUE(beetle::SwipeManager::Instance()->disable);
    // Both marks are taken once the ride stands still, after the frames the opener itself used up.
    // That is why they can later be compared for equality and not just nearness.
    const float left = timer().GetRemainingTime();
    const double time = engine().time().time;

    StepSeconds(2);
    EXPECT_EQ(pause->state(), Popup::State::Open) << "coming back resumes nothing";
    EXPECT_EQ(timer().GetRemainingTime(), left);

    resumer.act(*this);
    const double resumed = engine().time().unscaledTime;
    // A popup that is still shrinking may count as open, so this fails only if it is open and not
    // on its way out.
    EXPECT_FALSE(pause->IsOpen() && pause->state() != Popup::State::Closing);
    EXPECT_TRUE(pause->IsCounting());
    // 3, 2, 1, one second of real time each, on the overlay's big number; the ride still.
    for (const auto& [at, shown] : {std::pair{0.9, 3}, {1.9, 2}, {2.9, 1}}) {
        // Steps to a moment measured from the resume, not by a fixed second. If the first step
        // ended at 0.91, the next would ask for 0.99, so frame rounding does not add up over the
        // three checks.
        StepSeconds(resumed + at - engine().time().unscaledTime);
        SCOPED_TRACE(shown);
        EXPECT_EQ(pause->shownCount(), shown);
        EXPECT_EQ(pause->countText->text, std::to_string(shown));
        EXPECT_FALSE(Running());
        EXPECT_TRUE(beetle::SwipeManager::Instance()->disable) << "no swipe before the ride goes";
    }
    // Stops at the first frame in which the countdown runs again, before any of it is used up, so
    // the remaining time below can still equal the mark exactly.
    while (!timer().IsCounting())
        Step();
    EXPECT_NEAR(engine().time().unscaledTime - resumed, 3.0, 0.05);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(timer().GetRemainingTime(), left) << "exactly the time there was";
    EXPECT_EQ(engine().time().time, time) << "no game time passed in the pause";
    EXPECT_EQ(pause->shownCount(), 0);
    EXPECT_FALSE(beetle::SwipeManager::Instance()->disable);
    EXPECT_FALSE(pause->IsPaused());
    Step();
    EXPECT_LT(timer().GetRemainingTime(), left) << "and it counts on";
}

// The first four pairs use each opener and each resumer once; the last two mix them, as {3, 0}
// does: a lost focus answered by the button, named FocusLostThenResumeButton.
INSTANTIATE_TEST_SUITE_P(Pause, PauseAndResume,
                         testing::Values(std::tuple{0, 0}, std::tuple{1, 1}, std::tuple{2, 2},
                                         std::tuple{3, 3}, std::tuple{0, 2}, std::tuple{3, 0}),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(Openers[std::get<0>(info.param)].name) + "Then" +
                                    Resumers[std::get<1>(info.param)].name;
                         });

TEST_F(PauseTest, ThePauseStopsTheEngineHumAndTheResumeStartsIt) {
    Load();
    auto& hum = *beetle::CarEngineAudio::Instance()->engineSource;
    ASSERT_TRUE(hum.isPlaying());
    PressKey(Key::P);
    EXPECT_FALSE(hum.isPlaying());
    PressKey(Key::Enter);
    // Just over the three seconds of the count, so the ride is going again when the hum is
    // checked.
    StepSeconds(3.1);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(hum.isPlaying());
}

// Losing focus again while the ride counts to go on, even while the popup still shrinks, opens
// the pause again: the count never runs out while the player is away.
class FocusLostInTheCount : public PauseTest, public testing::WithParamInterface<double> {};

// The parameter is the number of seconds between Enter and the loss of focus.
TEST_P(FocusLostInTheCount, OpensThePauseAgainAndTheRideWaits) {
    Load();
    PressKey(Key::P);
    StepSeconds(1.2);
    const float left = timer().GetRemainingTime();
    PressKey(Key::Enter);
    StepSeconds(GetParam());
    Focus(false);
    // Longer than the whole count: had the old count gone on behind the popup, the ride would be
    // running by now.
    StepSeconds(4);
    EXPECT_EQ(pause->state(), Popup::State::Open);
    EXPECT_FALSE(pause->IsCounting());
    EXPECT_EQ(pause->shownCount(), 0);
    EXPECT_FALSE(Running());
    Focus(true);
    // The returned focus resumes nothing, so the reopened popup needs an answer of its own. The
    // remaining time must then have survived two pauses and a broken-off count.
    PressKey(Key::P);
    while (!timer().IsCounting())
        Step();
    EXPECT_EQ(timer().GetRemainingTime(), left);
}

// At 0.05 the popup is still closing; at 1.5 the count is in its second number, the 2.
INSTANTIATE_TEST_SUITE_P(Pause, FocusLostInTheCount, testing::Values(0.05, 1.5));

TEST_F(PauseTest, ThePauseControlDuringTheCountOpensThePauseAgain) {
    Load();
    Click("OverlaySafeArea/PauseButton");
    StepSeconds(1.2);
    Click("PausePopup/Bar/ResumeButton");
    StepSeconds(1);
    Click("OverlaySafeArea/PauseButton");
    // About two seconds of the count were left at the click, so four would have ended it if it had
    // not been dropped.
    StepSeconds(4);
    EXPECT_EQ(pause->state(), Popup::State::Open);
    EXPECT_FALSE(Running());
}

// Each state of the ride in which no pause may open, and what brings it about.
struct Blocker {
    const char* name;
    std::function<void(PauseTest&)> make;
    // False loads the ride with the tutorial still to be shown, which is itself the blocking
    // state; that row's make therefore does nothing.
    bool tutorialSeen = true;
};

const Blocker Blockers[] = {
    {"Tutorial", [](PauseTest&) {}, false},
    {"Offer",
     [](PauseTest& t) {
         // The countdown is halted by hand before the offer is asked for; the test's last check,
         // that no time was used up, rests on this.
         t.timer().PauseGame();
         beetle::LevelManager::Instance()->AskForOneMoreChance();
     }},
    {"ResultScreen",
     [](PauseTest& t) {
         t.timer().PauseGame();
         beetle::LevelManager::Instance()->GameOver();
     }},
    {"LoadingNotice",
     [](PauseTest& t) {
         // As over the offer or the result screen, which stopped the ride.
         t.timer().PauseGame();
         t.Only<beetle::RewardLoadingPopup>().Show();
     }},
    {"LoadingPanelLeaving",
     [](PauseTest& t) { t.Only<beetle::LoadingPanel>().LoadScene(beetle::MainSceneName); }},
    {"FullScreenAd",
     [](PauseTest&) {
         // Loaded by now; shown over the running ride.
         beetle::AdManager::Instance()->ShowAd(beetle::AdManager::AdUnit::LevelFinished);
     }},
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// Blocker. Failures then print the row's name instead of the raw bytes of the struct.
void PrintTo(const Blocker& b, std::ostream* os) {
    *os << b.name;
}

class NoPause : public PauseTest, public testing::WithParamInterface<Blocker> {};

TEST_P(NoPause, NeitherTheControlNorAKeyNorALostFocusOpensIt) {
    const Blocker& b = GetParam();
    Load(b.tutorialSeen);
    StepSeconds(1);
    b.make(*this);
    Step(2);
    const std::string name = b.name;
    if (name == "FullScreenAd") {
        // Makes sure the ad really is on screen, so that a failed show is reported as such and not
        // as a pause that opened.
        ASSERT_TRUE(engine().sdk().ads().screen().fullScreen.has_value());
    }
    const float left = timer().GetRemainingTime();
    // All openers are tried in turn on one loaded ride, so the blocking state has to outlast each
    // attempt.
    for (const Way& way : Openers) {
        SCOPED_TRACE(way.name);
        way.act(*this);
        Step();
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_FALSE(pause->IsPaused());
        if (std::string(way.name) == "FocusLost") Focus(true);
    }
    // These two rows never call PauseGame, so the countdown may move on while the openers are
    // tried and its value proves nothing.
    if (name != "FullScreenAd" && name != "LoadingPanelLeaving") {
        EXPECT_EQ(timer().GetRemainingTime(), left) << "the ride stood still anyway";
    }
}

INSTANTIATE_TEST_SUITE_P(Pause, NoPause, testing::ValuesIn(Blockers),
                         [](const testing::TestParamInfo<Blocker>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PauseTest, NoPauseByThePlayerWhileTheCoverStillUncoversTheRide) {
    engine::Prefs::SetInt("tutorialShown", 1);
    beetle::RegisterGameScenes(engine());
    engine().LoadScene(beetle::MainSceneName);
    // Load is not used here because it steps past the cover; two frames leave the cover in place,
    // and pause has to be looked up by hand.
    Step(2);
    pause = &Only<PausePopup>();
    // The countdown already runs, so the refused keys below cannot be put down to a ride that has
    // not started.
    ASSERT_TRUE(Running());
    PressKey(Key::P);
    PressKey(Key::Escape);
    EXPECT_FALSE(pause->IsOpen());
    // Losing focus there still holds the ride: it would otherwise run on while away.
    Focus(false);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_FALSE(Running());
}

TEST_F(PauseTest, MenuLeavesTheRideForTheMenuAndTheResumeIsRefusedOnTheWay) {
    Load();
    engine().device().reachability = engine::NetworkReachability::NotReachable;
    PressKey(Key::Escape);
    StepSeconds(1.2);
    Click("PausePopup/Bar/MenuButton");
    // Enter and the Resume button would each start the count on an open pause; here both come
    // right after Menu and must be ignored. Click throws on a missing object, so the button is
    // still in the scene at that moment.
    PressKey(Key::Enter);
    Click("PausePopup/Bar/ResumeButton");
    EXPECT_FALSE(pause->IsCounting()) << "the way out is taken";
    StepSeconds(3);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
}

TEST_F(PauseTest, TheSoundSwitchesMuteTheRidesMusicAndEffectsAndRememberIt) {
    Load();
    auto& sound = *beetle::DynamicSoundManager::Instance();
    ASSERT_FALSE(sound.IsMusicMuted());
    ASSERT_FALSE(sound.IsSfxMuted());
    PressKey(Key::P);
    StepSeconds(1.2);
    const std::string bar = "PausePopup/Bar/";
    // Looks the mark up afresh on each call and reads its own active flag, whatever the state of
    // its parents.
    auto markShows = [&](const char* toggle) {
        return scene().Find("Canvas/" + bar + toggle + "/Face/Muted")->activeSelf();
    };
    EXPECT_FALSE(markShows("MusicToggle"));
    Click(bar + "MusicToggle");
    EXPECT_TRUE(sound.IsMusicMuted());
    EXPECT_FALSE(sound.IsSfxMuted());
    // The default is the opposite of the expected value, here 0 against 1 and further down 1
    // against 0, so a preference that was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt("musicMuteState", 0), 1);
    EXPECT_TRUE(markShows("MusicToggle"));
    Click(bar + "SoundToggle");
    EXPECT_TRUE(sound.IsSfxMuted());
    EXPECT_EQ(engine::Prefs::GetInt("sfxMuteState", 0), 1);
    Click(bar + "MusicToggle");
    EXPECT_FALSE(sound.IsMusicMuted());
    EXPECT_EQ(engine::Prefs::GetInt("musicMuteState", 1), 0);
    EXPECT_EQ(pause->state(), Popup::State::Open) << "a switch leaves the pause open";
}

}  // namespace
