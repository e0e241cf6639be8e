// The popup base and its small widgets with the ride paused (time scale 0): the punch and the
// shrink through the four states, the ride's one swipe switch, the information and store
// panels, the spinner's eighths, the tooltip's fades and bob, and the wiggle.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/ad_manager_object.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "popups/circular_progress_bar.h"
#include "popups/content_popup.h"
#include "popups/popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/tooltip.h"
#include "popups/wiggle.h"
#include "scenes/scene_names.h"
#include "support/engine_fixture.h"
#include "support/popup_fixture.h"

namespace {

using beetle::Popup;
using State = beetle::Popup::State;

// Exact in binary, so that a second of frames adds up to exactly a second.
constexpr double PopupFrame = 1.0 / 64;

// Counts the hooks the base calls.
struct HookProbe : Popup {
    // Stays at 1 from the scene's first frame on; a 2 would mean the set-up had run again.
    int started = 0;
    // Goes up when the punch has run to its end, so a Show that is ignored, or cut short by Hide,
    // leaves it as it was.
    int opened = 0;
    // Goes up when the shrink has ended, not at the call to Hide, and a Hide on a closed popup
    // adds nothing.
    int closed = 0;

  protected:
    void PopupStarted() override { ++started; }
    void StartAnimationFinished() override { ++opened; }
    void HideAnimationFinished() override { ++closed; }
};

// Builds one and the same scene under two names, so that a test picks by name alone whether its
// popups are in the ride. Load has Author fill the pointers below and then stops scaled time;
// after that a test drives the popups through Show, Hide and Run. The pointers are null until
// Load.
class PopupTest : public testing_support::EngineTest {
  protected:
    // Both names share Author, so a swipe switch that behaves differently in the two scenes can
    // owe it to the scene's name and nothing else.
    PopupTest() {
        for (const char* name : {beetle::MainSceneName, beetle::OpeningSceneName})
            engine().RegisterScene(name, [this](engine::Scene& s) { Author(s); });
    }

    // The scene with two popups and the widgets, paused as the ride is behind its popups.
    void Load(const char* sceneName) {
        // One frame runs before the clock is stopped, so the popups have done their set-up when
        // the test takes over. It also leaves the unscaled clock at 1/64 s, which the timing
        // checks reckon with. From here on, whatever still moves must be running on unscaled time.
        engine::SceneManager::LoadScene(sceneName);
        Step(1, PopupFrame);
        engine::Time::SetTimeScale(0);
    }

    // Wires by hand what the widgets need to find: the content objects, the ring's image and the
    // notice's spinner. It runs again for a further load and overwrites the pointers.
    void Author(engine::Scene& s) {
        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        swipes = &s.CreateObject("Swipes").AddComponent<beetle::SwipeManager>();
        // The bubble's ad service.
        beetle::AddAdManager(s);
        // Two alike, so that one can close while the other stays open.
        first = &testing_support::MakePopup<HookProbe>(s, "First", &canvas.transform());
        second = &testing_support::MakePopup<HookProbe>(s, "Second", &canvas.transform());

        info = &testing_support::MakePopup<beetle::InfoPopup>(s, "Info", &canvas.transform());
        // Made inactive, so that Show has something to reveal.
        info->content = &Inactive(s, "InfoContent", info->transform());
        store = &testing_support::MakePopup<beetle::StorePopup>(s, "Store", &canvas.transform());
        store->content = &Inactive(s, "StoreContent", store->transform());

        loading = &testing_support::MakePopup<beetle::RewardLoadingPopup>(s, "Loading",
                                                                          &canvas.transform());
        engine::GameObject& ring = s.CreateObject("Spinner", &loading->transform());
        ring.AddComponent<engine::RectTransform>();
        auto& ringGroup = ring.AddComponent<engine::FadeGroup>();
        // Hidden and out of the way to begin with, so an alpha of 1 later on is the spinner's own
        // doing.
        ringGroup.alpha = 0;
        ringGroup.catchesInput = false;
        spinner = &ring.AddComponent<beetle::CircularProgressBar>();
        fill = &ring.AddComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        fill->fillAmount = 0;
        spinner->fillImage = fill;
        // The notice starts its ring through this link; the tests then watch the ring directly.
        loading->progressBar = spinner;

        engine::GameObject& bubble = s.CreateObject("Tooltip", &canvas.transform());
        // The bob is read from localPosition, which here starts out equal to the anchored
        // position, so BubbleY is its rest height too.
        bubble.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, BubbleY});
        bubbleGroup = &bubble.AddComponent<engine::FadeGroup>();
        bubbleGroup->alpha = 0;
        bubbleGroup->catchesInput = false;
        tooltip = &bubble.AddComponent<beetle::Tooltip>();

        engine::GameObject& button = s.CreateObject("Button", &canvas.transform());
        button.AddComponent<engine::RectTransform>();
        // The face has to be made before the shadow, because the wiggle tests fetch it as child 0.
        s.CreateObject("Face", &button.transform()).AddComponent<engine::RectTransform>();
        s.CreateObject("Shadow", &button.transform()).AddComponent<engine::RectTransform>();
        wiggle = &button.AddComponent<beetle::Wiggle>();
    }

    static engine::GameObject& Inactive(engine::Scene& s, const char* name,
                                        engine::Transform& parent) {
        engine::GameObject& go = s.CreateObject(name, &parent);
        go.SetActive(false);
        return go;
    }

    // Relies on the order in which MakePopup adds its children: the bar that punches and shrinks
    // is the second. A change of that layout has to be followed here.
    static engine::Transform& Bar(const Popup& popup) { return popup.transform().GetChild(1); }
    // Dereferences without a check, so it is for popups made by MakePopup, which carry a fade
    // group.
    static engine::FadeGroup& Group(const Popup& popup) {
        return *popup.GetComponent<engine::FadeGroup>();
    }
    // Steps in frames of 1/64 s, so waits that are multiples of it land exactly on their time.
    void Run(double seconds) { StepSeconds(seconds, PopupFrame); }
    // Waits one frame more than the punch lasts, so that its end has been seen. The ASSERT leaves
    // this helper only: a failure is recorded, but the calling test goes on.
    void Open(Popup& popup) {
        popup.Show();
        Run(Popup::Duration + PopupFrame);
        ASSERT_EQ(popup.state(), State::Open);
    }

    static constexpr float BubbleY = -300;

    // The scene owns what these point to; a new load makes the old values stale and Author sets
    // them again.
    beetle::SwipeManager* swipes = nullptr;
    HookProbe* first = nullptr;
    HookProbe* second = nullptr;
    beetle::InfoPopup* info = nullptr;
    beetle::StorePopup* store = nullptr;
    beetle::RewardLoadingPopup* loading = nullptr;
    beetle::CircularProgressBar* spinner = nullptr;
    engine::Image* fill = nullptr;
    engine::FadeGroup* bubbleGroup = nullptr;
    beetle::Tooltip* tooltip = nullptr;
    beetle::Wiggle* wiggle = nullptr;
};

// The set-up must leave the swipe switch alone, or a ride would begin with swipes off.
TEST_F(PopupTest, StartsClosedWithItsSetUpDoneOnce) {
    Load(beetle::MainSceneName);
    EXPECT_EQ(first->started, 1);
    EXPECT_EQ(first->state(), State::Closed);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(swipes->disable);
}

// A call that finds the popup already where it would take it: only the swipe switch moves.
struct NoOpCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool openFirst;
    bool show;  // false: Hide
    // The opposite of swipesOffAfter in both cases; with equal values a call that forgot the
    // switch would pass.
    bool swipesOffBefore;
    bool swipesOffAfter;
    State state;
};
// GoogleTest finds this by the argument's type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const NoOpCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupNoOp : public PopupTest, public ::testing::WithParamInterface<NoOpCase> {};

TEST_P(PopupNoOp, InTheRideOnlySetsTheSwipeSwitch) {
    const NoOpCase& c = GetParam();
    Load(beetle::MainSceneName);
    if (c.openFirst) Open(*first);
    // Has to come after Open, whose own Show turns swipes off and would overwrite the value the
    // case starts from.
    swipes->disable = c.swipesOffBefore;
    // The scale and the count are taken before the call, since an opening done by Open has already
    // raised the count to 1.
    const engine::Vec3 scale = Bar(*first).localScale;
    const int opened = first->opened;
    if (c.show) {
        first->Show();
    } else {
        first->Hide();
    }
    EXPECT_EQ(swipes->disable, c.swipesOffAfter);
    EXPECT_EQ(first->state(), c.state);
    // Asked before a frame runs: a tween started by mistake would be caught here even if it ended
    // at the same scale.
    EXPECT_FALSE(engine::Tweens::IsTweening(Bar(*first))) << "no punch and no shrink";
    // Longer than a punch or a shrink, so a late end of either would show in the counts below.
    Run(1.5);
    EXPECT_EQ(first->state(), c.state);
    EXPECT_EQ(Bar(*first).localScale, scale);
    EXPECT_EQ(first->opened, opened);
    EXPECT_EQ(first->closed, 0);
    EXPECT_EQ(Group(*first).alpha, c.openFirst ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PopupNoOp,
    ::testing::Values(NoOpCase{"ShowOnAnOpenPopup", true, true, false, true, State::Open},
                      NoOpCase{"HideOnAClosedPopup", false, false, true, false, State::Closed}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins down a rule that is easy to break by tidying up: Hide turns swipes on without asking
// whether another popup is still open.
TEST_F(PopupTest, ClosingAnyPopupInTheRideSwitchesSwipesOnThoughAnotherIsOpen) {
    Load(beetle::MainSceneName);
    first->Show();
    second->Show();
    EXPECT_TRUE(swipes->disable);
    first->Hide();
    EXPECT_FALSE(swipes->disable) << "one switch, not a count of open popups";
    // Long enough for the second popup to finish opening, which must not turn swipes off again.
    Run(1.5);
    EXPECT_EQ(first->state(), State::Closed);
    EXPECT_EQ(second->state(), State::Open);
    EXPECT_FALSE(swipes->disable);
}

// Outside the ride the switch stays as it was, whatever opens or closes.
class PopupOutsideTheRide : public PopupTest, public ::testing::WithParamInterface<bool> {};

// Runs with the switch off and on, because a write of the value it already has would go unnoticed
// in a single run.
TEST_P(PopupOutsideTheRide, LeavesTheSwipeSwitchAlone) {
    const bool off = GetParam();
    Load(beetle::OpeningSceneName);
    swipes->disable = off;
    first->Show();
    EXPECT_EQ(swipes->disable, off);
    Run(1.5);
    first->Hide();
    EXPECT_EQ(swipes->disable, off);
    first->Hide();  // on a closing popup
    second->Show();
    second->Show();  // on an opening popup
    EXPECT_EQ(swipes->disable, off);
    // Half a second is enough for the shrink but not for the punch, so one popup is done while the
    // other is still under way.
    Run(0.5);
    EXPECT_EQ(first->state(), State::Closed) << "the popups themselves still work";
    EXPECT_EQ(second->state(), State::Opening);
}

// The parameter is the value of disable, hence true reads as swipes "Off".
INSTANTIATE_TEST_SUITE_P(Switch, PopupOutsideTheRide, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Off" : "On"); });

// Follows the punch frame by frame, because its reach in both directions cannot be read from its
// end, where the scale is back at 1.
TEST_F(PopupTest, OpensAtOnceAndPunchesItsBarForASecondWhileTheRideIsPaused) {
    Load(beetle::MainSceneName);
    first->Show();
    EXPECT_EQ(first->state(), State::Opening);
    EXPECT_EQ(Group(*first).alpha, 1) << "shown at once, no fade";
    EXPECT_TRUE(Group(*first).catchesInput);
    // Both extremes start at the resting scale, so they move only if the bar really goes past it
    // on that side.
    float highest = 1;
    float lowest = 1;
    // The limit of 3 s ends the loop if the popup never gets to Open; the state check after it
    // then fails instead of the test hanging.
    while (first->state() == State::Opening && engine().time().unscaledTime < 3) {
        Step(1, PopupFrame);
        highest = std::max(highest, Bar(*first).localScale.x);
        lowest = std::min(lowest, Bar(*first).localScale.x);
        EXPECT_EQ(Bar(*first).localScale.x, Bar(*first).localScale.y) << "punched evenly";
    }
    EXPECT_EQ(first->state(), State::Open);
    // Load used one frame, so the clock stood at 1/64 s when Show was called; the end may be one
    // frame off.
    EXPECT_NEAR(engine().time().unscaledTime, PopupFrame + Popup::Duration, PopupFrame);
    // With a strength of 0.3 the bar swings out to 1 + 0.3 and back to 1 - 0.3. The low end gets
    // more tolerance.
    EXPECT_NEAR(highest, 1.3f, 0.02f) << "out by the strength";
    EXPECT_NEAR(lowest, 0.7f, 0.05f) << "elasticity 1: as far back past the start";
    // Compared exactly: the punch has to put the starting scale back, or small errors would add up
    // over many openings.
    EXPECT_EQ(Bar(*first).localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(first->opened, 1);
    EXPECT_EQ(first->closed, 0);
}

// Stops halfway through the shrink to show that the popup stays visible and catches input until
// the bar has gone.
TEST_F(PopupTest, ShrinksItsBarThenClosesWhileTheRideIsPaused) {
    Load(beetle::MainSceneName);
    Open(*first);
    first->Hide();
    EXPECT_EQ(first->state(), State::Closing);
    Run(Popup::HideSeconds / 2);
    EXPECT_TRUE(first->IsOpen()) << "a closing popup still catches input";
    EXPECT_EQ(Group(*first).alpha, 1);
    // Out-quad: three quarters of the way at half the time.
    EXPECT_NEAR(Bar(*first).localScale.x, 0.25f, 0.05f);
    EXPECT_EQ(first->closed, 0);
    // The second half plus one frame, to be past the end and not right on it.
    Run(Popup::HideSeconds / 2 + PopupFrame);
    EXPECT_EQ(first->state(), State::Closed);
    EXPECT_EQ(Group(*first).alpha, 0);
    EXPECT_FALSE(Group(*first).catchesInput);
    // The bar shrinks towards 0 and is put back once the popup is invisible; left at 0, the next
    // punch would have nothing to show.
    EXPECT_EQ(Bar(*first).localScale, (engine::Vec3{1, 1, 1})) << "ready for the next opening";
    EXPECT_EQ(first->closed, 1);
}

TEST_F(PopupTest, HidingDuringThePunchSkipsTheOpeningsEnd) {
    Load(beetle::MainSceneName);
    first->Show();
    Run(Popup::Duration / 2);
    ASSERT_EQ(first->state(), State::Opening);
    first->Hide();
    EXPECT_EQ(first->state(), State::Closing);
    // Outlasts both the rest of the punch and the shrink, so an opening end that was still pending
    // would have been counted.
    Run(2);
    EXPECT_EQ(first->state(), State::Closed);
    EXPECT_EQ(first->opened, 0);
    EXPECT_EQ(first->closed, 1);
    EXPECT_EQ(Bar(*first).localScale, (engine::Vec3{1, 1, 1}));
}

// A Show during the shrink is not queued or turned round: it sets the switch, and the popup closes
// as if it had not been called.
TEST_F(PopupTest, ShowingWhileClosingStillEndsClosed) {
    Load(beetle::MainSceneName);
    Open(*first);
    first->Hide();
    Run(Popup::HideSeconds / 2);
    // Sets a known starting value, so that the true below can come only from the Show that
    // follows.
    swipes->disable = false;
    first->Show();
    EXPECT_TRUE(swipes->disable) << "the switch is set all the same";
    EXPECT_EQ(first->state(), State::Closing);
    Run(2);
    EXPECT_EQ(first->state(), State::Closed);
    EXPECT_EQ(first->opened, 1) << "only the first opening";
    EXPECT_EQ(first->closed, 1);
}

TEST_F(PopupTest, AClosedPopupOpensAgainWithAFreshPunch) {
    Load(beetle::MainSceneName);
    Open(*first);
    first->Hide();
    // Lets the shrink finish, since a Show before that would be ignored and Open would fail.
    Run(0.5);
    Open(*first);
    EXPECT_EQ(first->opened, 2);
    EXPECT_EQ(Bar(*first).localScale, (engine::Vec3{1, 1, 1}));
}

TEST_F(PopupTest, InformationAndStoreRevealTheirContentWhichStaysRevealed) {
    Load(beetle::OpeningSceneName);
    // The casts give both pointers one type; a braced list of two different pointer types cannot
    // be looped over.
    for (beetle::ContentPopup* popup :
         {static_cast<beetle::ContentPopup*>(info), static_cast<beetle::ContentPopup*>(store)}) {
        SCOPED_TRACE(popup->name());
        EXPECT_FALSE(popup->content->activeSelf());
        popup->Show();
        EXPECT_TRUE(popup->content->activeSelf());
        Run(1.5);
        // Closing hides the popup but does not switch its content off again, so a second opening
        // finds it active.
        popup->Hide();
        Run(0.5);
        EXPECT_EQ(popup->state(), State::Closed);
        EXPECT_TRUE(popup->content->activeSelf());
    }
}

// Both values are compared exactly, which works because an eighth has an exact binary form.
struct RoundCase {
    float number;
    float rounded;
};
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.number << " -> " << c.rounded;
}

class SpinnerSteps : public ::testing::TestWithParam<RoundCase> {};

TEST_P(SpinnerSteps, RoundDownToTheEighthBelow) {
    EXPECT_EQ(beetle::CircularProgressBar::RoundDownToNearest(GetParam().number, 0.125f),
              GetParam().rounded);
}

// For example 0.2 / 0.125 = 1.6 goes down to 1 step, 0.125, and 0.99 / 0.125 = 7.92 to 7 steps,
// 0.875. Exact multiples stay put, and 1.125 shows that the rounding itself does not stop at 1.
INSTANTIATE_TEST_SUITE_P(Values, SpinnerSteps,
                         ::testing::Values(RoundCase{0, 0}, RoundCase{0.1f, 0},
                                           RoundCase{0.12499f, 0}, RoundCase{0.125f, 0.125f},
                                           RoundCase{0.2f, 0.125f}, RoundCase{0.25f, 0.25f},
                                           RoundCase{0.99f, 0.875f}, RoundCase{1.0f, 1.0f},
                                           RoundCase{1.1f, 1.0f}, RoundCase{1.125f, 1.125f}));

// Real seconds since start-up and the ring's fill then: twice the time, back and forth over
// 1.125, in eighths.
struct FillCase {
    double seconds;
    float fill;
};
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.seconds << " s -> " << c.fill;
}

class SpinnerCycle : public ::testing::TestWithParam<FillCase> {};

// FillAt works from the time alone and keeps no state, so it can be asked about moments in any
// order.
TEST_P(SpinnerCycle, FillsAndEmptiesInEighths) {
    EXPECT_EQ(beetle::CircularProgressBar::FillAt(GetParam().seconds), GetParam().fill);
}

// On the way up 0.53 s doubles to 1.06 and rounds to 1. After the turn 0.6 s doubles to 1.2, is
// folded back to 2.25 - 1.2 = 1.05 and rounds to 1. At 1.125 s a cycle is over, so 1.1875 s gives
// what 0.0625 s gave.
INSTANTIATE_TEST_SUITE_P(Times, SpinnerCycle,
                         ::testing::Values(FillCase{0, 0}, FillCase{0.06, 0},
                                           FillCase{0.0625, 0.125f}, FillCase{0.25, 0.5f},
                                           FillCase{0.5, 1.0f}, FillCase{0.53, 1.0f},
                                           FillCase{0.5625, 1.125f}, FillCase{0.6, 1.0f},
                                           FillCase{1.0, 0.25f}, FillCase{1.125, 0},
                                           FillCase{1.1875, 0.125f}, FillCase{1.6875, 1.125f}));

TEST_F(PopupTest, TheSpinnerTurnsInRealTimeAndShowsAFullRingAtTheTop) {
    Load(beetle::MainSceneName);
    spinner->Show();
    EXPECT_EQ(spinner->GetComponent<engine::FadeGroup>()->alpha, 1);
    // Collects distinct values; looking them up by equality is sound because the fills are exact
    // eighths.
    std::vector<float> seen;
    for (int i = 0; i < 80; ++i) {  // well over one 1.125 s cycle
        Step(1, PopupFrame);
        const float shown = fill->fillAmount;
        if (std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
        // FillAt climbs to 1.125, but a ring cannot be more than full, so the expected value is
        // cut off at 1.
        EXPECT_EQ(shown, std::min(1.0f, beetle::CircularProgressBar::FillAt(
                                            engine::Engine::Current().time().unscaledTime)));
    }
    // Sorted because the values come in the order of the cycle, not by size. The top step, 1.125,
    // shows as 1, which leaves nine values.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
    spinner->Hide();
    const float stopped = fill->fillAmount;
    EXPECT_EQ(spinner->GetComponent<engine::FadeGroup>()->alpha, 0);
    Run(0.3);
    EXPECT_EQ(fill->fillAmount, stopped) << "a hidden spinner stands still";
}

TEST_F(PopupTest, TheLoadingNoticeShowsItsSpinnerTurningEachTimeItOpens) {
    Load(beetle::MainSceneName);
    loading->Show();
    EXPECT_TRUE(spinner->isShowing());
    Run(1.5);
    // The spinner is not told of the closing, so the second Show meets one that is already showing
    // and must leave it turning.
    loading->Hide();
    Run(0.5);
    EXPECT_EQ(loading->state(), State::Closed);
    EXPECT_TRUE(spinner->isShowing()) << "closing leaves the spinner alone";
    loading->Show();
    EXPECT_TRUE(spinner->isShowing());
    std::vector<float> seen;
    // These 40 frames are 0.625 s, about ten steps of a sixteenth of a second. The ring may turn
    // round on the way and repeat values, so fewer distinct ones are asked for below.
    for (int i = 0; i < 40; ++i) {
        Step(1, PopupFrame);
        if (std::find(seen.begin(), seen.end(), float(fill->fillAmount)) == seen.end())
            seen.push_back(fill->fillAmount);
    }
    EXPECT_GE(seen.size(), 4u) << "it turns";
}

// Alpha and input do not switch together: the bubble becomes pressable at the end of its fade in
// and stays so until the end of its fade out.
TEST_F(PopupTest, TheTooltipCatchesInputOnlyOnceFadedInAndUntilFadedOut) {
    Load(beetle::MainSceneName);
    tooltip->Show();
    Run(beetle::Tooltip::FadeSeconds / 2);
    EXPECT_GT(bubbleGroup->alpha, 0);
    EXPECT_LT(bubbleGroup->alpha, 1);
    EXPECT_FALSE(bubbleGroup->catchesInput) << "not while fading in";
    Run(beetle::Tooltip::FadeSeconds / 2 + PopupFrame);
    EXPECT_EQ(bubbleGroup->alpha, 1);
    EXPECT_TRUE(bubbleGroup->catchesInput);

    tooltip->Hide();
    Run(beetle::Tooltip::FadeSeconds / 2);
    EXPECT_GT(bubbleGroup->alpha, 0);
    EXPECT_LT(bubbleGroup->alpha, 1);
    EXPECT_TRUE(bubbleGroup->catchesInput) << "still pressable while fading out";
    Run(beetle::Tooltip::FadeSeconds / 2 + PopupFrame);
    EXPECT_EQ(bubbleGroup->alpha, 0);
    EXPECT_FALSE(bubbleGroup->catchesInput);
}

// Show is not called here: the bob runs from the scene's first frame, whether the bubble is
// visible or not.
TEST_F(PopupTest, TheTooltipBobsTwentyUpAndBackEveryHalfSecondInRealTime) {
    Load(beetle::MainSceneName);
    const engine::Transform& bubble = tooltip->transform();
    // Each extreme starts at the opposite end of the bob, so both checks after the loop fail if
    // the bubble does not move.
    float top = BubbleY;
    float bottom = BubbleY + beetle::Tooltip::BobHeight;
    for (int i = 0; i < 64 * 2; ++i) {
        Step(1, PopupFrame);
        top = std::max(top, bubble.localPosition.y);
        bottom = std::min(bottom, bubble.localPosition.y);
        // Every half second it turns: up at the odd ones, back at the even ones. It set off in
        // the scene's first frame, so its clock is the unscaled one.
        const double t = engine().time().unscaledTime;
        // The equality is reliable only because the frame is 1/64 s; with a frame such as 0.01 the
        // sum would miss the half seconds.
        if (std::fmod(t, 1.0) == 0.5) {
            EXPECT_NEAR(bubble.localPosition.y, BubbleY + 20, 0.5f) << "up at " << t;
        }
        if (t > 0 && std::fmod(t, 1.0) == 0) {
            EXPECT_NEAR(bubble.localPosition.y, BubbleY, 0.5f) << "back at " << t;
        }
    }
    EXPECT_NEAR(top, BubbleY + beetle::Tooltip::BobHeight, 0.5f);
    EXPECT_NEAR(bottom, BubbleY, 0.5f);
}

// Press and release act on two transforms: the button keeps its pressed scale while held, and the
// face is punched on its own.
TEST_F(PopupTest, TheWigglePressesAndReleasesInRealTime) {
    Load(beetle::MainSceneName);
    const engine::Transform& face = wiggle->transform().GetChild(0);
    wiggle->WiggleDown();
    Run(wiggle->duration / 4);
    EXPECT_NE(face.localScale, (engine::Vec3{1, 1, 1})) << "the face is punched";
    EXPECT_NEAR(wiggle->transform().localScale.x, beetle::Wiggle::PressedScale, 1e-4);
    Run(wiggle->duration);
    EXPECT_EQ(face.localScale, (engine::Vec3{1, 1, 1}));
    wiggle->WiggleUp();
    // Waits for the button's scaling alone, which is shorter than the punch, so the face is still
    // moving when it is checked.
    Run(beetle::Wiggle::ScaleSeconds + PopupFrame);
    EXPECT_EQ(wiggle->transform().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_NE(face.localScale, (engine::Vec3{1, 1, 1})) << "punched again on release";
    Run(wiggle->duration);
    EXPECT_EQ(face.localScale, (engine::Vec3{1, 1, 1}));
}

TEST_F(PopupTest, AQuickPressAndReleaseLeavesTheFaceAtItsOwnSize) {
    Load(beetle::MainSceneName);
    const engine::Transform& face = wiggle->transform().GetChild(0);
    wiggle->WiggleDown();
    Run(0.1);
    // Makes sure the release really comes in the middle of the first punch; otherwise the test
    // would prove nothing.
    ASSERT_NE(face.localScale, (engine::Vec3{1, 1, 1}));
    wiggle->WiggleUp();  // the first punch goes back to its start before the second
    // If the second punch took the face's size at that moment for its start, the face would come
    // to rest at the wrong size.
    Run(wiggle->duration + PopupFrame);
    EXPECT_EQ(face.localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(wiggle->transform().localScale, (engine::Vec3{1, 1, 1}));
}

}  // namespace
