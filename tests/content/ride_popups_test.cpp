// The ride's dialogs as authored: each starts closed over the overlay with its bar at child 1,
// their marks and bubble start hidden, every label fits its place on its card, and the
// controls reached through the engine's pointer dispatch call what they are for: Play closes
// the tutorial and starts the ride, No thanks ends it, Continue and the bubble ask for an ad,
// and every control springs when pressed.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/driver/pointer_gesture.h"
#include "content/art/art_book.h"
#include "content/game_scenes.h"
#include "input/swipe_manager.h"
#include "platform/core/dispatcher.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_layout.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/circular_progress_bar.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/spawner.h"
#include "ride/time_manager.h"
#include "scenes/back_button.h"
#include "scenes/reload_button.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"

namespace {

using beetle::OneMoreChancePopup;
using beetle::Popup;
using beetle::TimeIsUpPopup;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Names of the popups as children of the canvas; the tests build paths from them, such as
// "PausePopup/Bar". The first test compares their number with the popups found in the scene, so
// one added to the scene must be added here as well.
const char* const PopupNames[] = {"GameplayTutorial", "OneMoreChancePopup", "TimeIsUpPopup",
                                  "PausePopup", "RewardLoadingPopup"};

// Sees, after each frame's updates, what waits for the main thread: the ad service answers
// there, so a control that asks for an ad leaves a post behind in its frame.
struct PostWatch : engine::Component {
    // A running sum over frames, not the number waiting now: a post still pending in a second
    // frame would count again. Tests set it back to 0 right before the click they measure.
    std::size_t seen = 0;
    void LateUpdate() override { seen += engine::MainThread::Get()->Pending(); }
};

class RidePopupsTest : public testing_support::EngineTest {
  protected:
    ~RidePopupsTest() override { engine_.reset(); }
    // The preference is written before the scene is loaded because it decides how the ride begins:
    // with false the tutorial opens and time stands still, with true the ride goes ahead without
    // it. The step afterwards gives the new scene its first frame.
    void Load(bool tutorialSeen) {
        engine::Prefs::SetInt("tutorialShown", tutorialSeen ? 1 : 0);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(1);
    }
    // As at time up: the ride stands still behind the popup.
    void Pause() { beetle::TimeManager::Instance()->PauseGame(); }

    // Takes a path below the canvas, such as "TimeIsUpPopup/Bar". The expectation alone would let
    // the test run on, so a missing object also throws; GoogleTest reports the exception as a
    // failure, and callers can use the reference without a check.
    GameObject& At(const std::string& path) {
        GameObject* go = scene().Find("Canvas/" + path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) throw std::logic_error("no " + path);  // ends this test, not the others
        return *go;
    }
    // The rect in the canvas's world units, which are also the units the tests hand to the
    // pointer: the centre of this rect is where a click goes.
    Rect RectOf(const std::string& path) {
        return At(path).GetComponent<RectTransform>()->WorldRect();
    }

    // Leaves the button held down after one frame, so a test can watch the control while it is
    // pressed. A matching Release has to follow.
    void Press(Vec2 at) {
        engine().inputCollector().MouseMove(at);
        engine().inputCollector().MouseButton(true);
        Step();
    }
    // The pointer is moved before the button goes up, so the release is seen at the given place
    // within the same frame.
    void Release(Vec2 at) {
        engine().inputCollector().MouseMove(at);
        engine().inputCollector().MouseButton(false);
        Step();
    }
    // The centre is read once, before the press, because a control changes its scale while held.
    // Press and release so share one point, and the whole click takes two frames.
    void Click(const std::string& path) {
        const Vec2 c = RectOf(path).center();
        Press(c);
        Release(c);
    }

    // Opens the offer as the popup base does, without starting its ring, so its controls
    // stand still while a test presses them.
    OneMoreChancePopup& OpenOffer() {
        Pause();
        auto& offer = Only<OneMoreChancePopup>();
        // The qualified name calls the base version directly, bypassing the override that a plain
        // offer.Show() would reach.
        offer.Popup::Show();
        StepSeconds(1.2);  // past the punch
        return offer;
    }
    TimeIsUpPopup& OpenResult() {
        Pause();
        auto& result = Only<TimeIsUpPopup>();
        // Shown directly with fixed figures, so the tests need not ride until time runs out. The
        // wait after it lets the card finish opening before its controls are pressed.
        result.ShowResult(4000, 12000, 12000, 3, beetle::DiamondCounts::ForDiamonds(), true);
        StepSeconds(1.2);
        return result;
    }
    // The result screen with its bubble shown, as at the end of its sequence online.
    TimeIsUpPopup& OpenResultWithOffer() {
        TimeIsUpPopup& result = OpenResult();
        // The bubble is shown by hand rather than by waiting for the result's sequence to reach
        // it; the pause after it gives it time to fade in and start taking presses.
        result.doubleTheScoreTooltip->Show();
        StepSeconds(0.4);
        return result;
    }
};

// Touching edges count as inside, and the slack forgives rounding: with an outer left edge at 10
// and a slack of 0.5, an inner edge at 9.6 passes and one at 9.4 does not. The order of the
// arguments matters.
bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Appends to the list depth first, each parent before its children, and leaves out the starting
// transform itself. Since the list is never cleared here, a caller can gather several trees into
// one.
void Descendants(engine::Transform& t, std::vector<GameObject*>& out) {
    for (engine::Transform* child : t.children()) {
        out.push_back(&child->gameObject());
        Descendants(*child, out);
    }
}

TEST_F(RidePopupsTest, EveryPopupStartsClosedOverTheOverlayWithItsBarAtChildOne) {
    Load(true);
    StepSeconds(0.5);
    // Counts every popup the engine finds, so one missing from the list of names fails here rather
    // than escaping the checks below.
    EXPECT_EQ(engine().FindObjectsOfType<Popup>().size(), std::size(PopupNames));
    const engine::Transform& canvas = scene().Find("Canvas")->transform();
    // Looks only at direct children of the canvas, whose order is the drawing order: a higher
    // index is drawn later and so on top. A missing name gives -1, which the comparisons below
    // would take for the very bottom.
    auto indexOf = [&](const std::string& name) {
        const auto& children = canvas.children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject().name == name) return static_cast<long>(i);
        return -1L;
    };
    long lastOverlay = -1;
    // The overlay sits in the safe area's panel; the popups come after it.
    for (const char* overlay : {"OverlaySafeArea"}) {
        ASSERT_GE(indexOf(overlay), 0) << overlay;
        lastOverlay = std::max(lastOverlay, indexOf(overlay));
    }
    for (const char* name : PopupNames) {
        SCOPED_TRACE(name);
        GameObject& go = At(name);
        const auto* popup = go.GetComponent<Popup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->state(), Popup::State::Closed);
        // Closed must mean both unseen and deaf: a popup with alpha 0 that still caught input
        // would swallow the swipes meant for the ride.
        const auto* group = go.GetComponent<engine::FadeGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->catchesInput);
        // Checked before the children are fetched by index. Child 0 is the backdrop and child 1
        // the bar, so slipping another child in front of either breaks this order.
        ASSERT_GE(go.transform().childCount(), 2);
        EXPECT_EQ(go.transform().GetChild(1).gameObject().name, "Bar");
        EXPECT_EQ(go.transform().GetChild(1).localScale, (engine::Vec3{1, 1, 1}));
        // The dim backdrop covers the whole screen behind the card.
        const auto* backdrop =
            go.transform().GetChild(0).gameObject().GetComponent<engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        // Between one half and one: dark enough to set the card off, yet the ride still shows
        // through.
        EXPECT_LT(backdrop->color.a, 1);
        EXPECT_GT(backdrop->color.a, 0.5f);
        // The arguments are the other way round from the card checks: here the screen must lie
        // within the backdrop, which may be larger than the screen.
        EXPECT_TRUE(Inside(Rect{0, 0, 1080, 1920}, RectOf(std::string(name) + "/Backdrop")));
        EXPECT_GT(indexOf(name), lastOverlay) << "drawn over the overlay";
    }
    // The notice comes over the offer and the result screen that ask for ads.
    EXPECT_GT(indexOf("RewardLoadingPopup"), indexOf("OneMoreChancePopup"));
    EXPECT_GT(indexOf("RewardLoadingPopup"), indexOf("TimeIsUpPopup"));
}

// Compares addresses, not names, so a reference to a second popup of the same kind would fail. The
// offer and the result screen are each held in two places, by the level manager and by the ad
// service, and both must mean the same object.
TEST_F(RidePopupsTest, TheControllersAndTheAdServiceHoldTheRidesPopups) {
    Load(true);
    auto& levels = *beetle::LevelManager::Instance();
    auto& ads = *beetle::AdManager::Instance();
    EXPECT_EQ(levels.oneMoreChancePopup.get(), &Only<OneMoreChancePopup>());
    EXPECT_EQ(levels.timeIsUpPopup.get(), &Only<TimeIsUpPopup>());
    EXPECT_EQ(ads.oneMoreChancePopup.get(), &Only<OneMoreChancePopup>());
    EXPECT_EQ(ads.timeIsUpPopup.get(), &Only<TimeIsUpPopup>());
    EXPECT_EQ(ads.rewardLoadingPopup.get(), &Only<beetle::RewardLoadingPopup>());
    EXPECT_EQ(beetle::BeetleController::Instance()->gameplayTutorial.get(),
              &Only<beetle::GameplayTutorial>());
}

TEST_F(RidePopupsTest, TheResultScreenHoldsItsPartsAndItsMarksStartInvisible) {
    Load(true);
    auto& result = Only<TimeIsUpPopup>();
    ASSERT_TRUE(result.scoreText && result.bestScoreText && result.star &&
                result.doubleTheScoreTooltip && result.uiCollectible);
    const std::string bar = "TimeIsUpPopup/Bar/";
    EXPECT_EQ(result.star.get(), &At(bar + "Star"));
    for (const auto& [mark, text] :
         {std::pair{result.markMultiplier, "x1"}, std::pair{result.markNewBest, "NEW\nBEST"}}) {
        // The marks are found through the result's own references, then tied to the card by their
        // parent, so a mark left outside the bar is caught.
        ASSERT_TRUE(mark);
        SCOPED_TRACE(mark->name);
        const auto* group = mark->GetComponent<engine::FadeGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->catchesInput);
        EXPECT_NE(mark->GetComponent<RectTransform>(), nullptr);
        const auto* label = mark->GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, text);
        EXPECT_EQ(&mark->transform().parent()->gameObject(), &At("TimeIsUpPopup/Bar"));
    }
    // The same pictures as the diamonds on the road, colour by colour.
    auto& spawner = *engine().FindObjectOfType<beetle::Spawner>();
    // The enumerator's value doubles as the index into the spawner's diamonds. The first four
    // collectible types must therefore stay in the same order as that list.
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<beetle::CollectibleType>(i);
        const auto sprite = result.GetCollectibleSprite(type);
        ASSERT_TRUE(sprite) << i;
        const auto* road =
            spawner.diamonds[static_cast<std::size_t>(i)]->GetComponent<engine::SpriteRenderer>();
        // Compared by name, so the two may be separate sprites, even of different sizes, as long
        // as they show the same picture.
        EXPECT_EQ(sprite->name, road->sprite->name);
    }
    // The sounds are the audio system's, whether or not they exist yet.
    const engine::AudioSystem& audio = engine().audio();
    EXPECT_EQ(result.gainSound, audio.Find("Gain"));
    EXPECT_EQ(result.bonusSound, audio.Find("Bonus"));
    EXPECT_EQ(result.doubleSound, audio.Find("Double"));
    // A row at the bottom of the card for the buttons that leave the ride, and nothing else
    // in it.
    const Rect row = RectOf(bar + "ButtonRow");
    EXPECT_GT(row.height, 180);
    GameObject& rowObject = At(bar + "ButtonRow");
    EXPECT_NE(rowObject.GetComponentInChildren<beetle::BackButton>(), nullptr);
    EXPECT_NE(rowObject.GetComponentInChildren<beetle::ReloadButton>(), nullptr);
    // Two lists are needed because the search goes through the whole card: whatever belongs to the
    // row is allowed to lie there, and everything else is not.
    std::vector<GameObject*> parts;
    Descendants(At("TimeIsUpPopup/Bar").transform(), parts);
    std::vector<GameObject*> inRow;
    Descendants(rowObject.transform(), inRow);
    for (GameObject* part : parts) {
        // The row would overlap itself, and a part without a rect takes up no room on the card.
        if (part->name == "ButtonRow" || !part->GetComponent<RectTransform>()) continue;
        if (std::find(inRow.begin(), inRow.end(), part) != inRow.end()) continue;
        const Rect r = part->GetComponent<RectTransform>()->WorldRect();
        // Strict comparisons, so parts that merely touch do not overlap: a part ending at x = 300
        // beside a row that begins at 300 is fine.
        const bool overlaps = r.x < row.x + row.width && row.x < r.x + r.width &&
                              r.y < row.y + row.height && row.y < r.y + r.height;
        EXPECT_FALSE(overlaps) << part->name << " lies in the buttons' room";
    }
}

TEST_F(RidePopupsTest, TheDoublingBubbleStartsInvisibleAndDeafAndAsksForTheAdOnceShown) {
    Load(true);
    auto& watch = Make("PostWatch").AddComponent<PostWatch>();
    TimeIsUpPopup& result = OpenResult();
    GameObject& bubble = result.doubleTheScoreTooltip->gameObject();
    const auto* group = bubble.GetComponent<engine::FadeGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->catchesInput);
    const std::string path = "TimeIsUpPopup/Bar/DoubleTheScoreTooltip";
    // Opening the result screen may have left posts of its own in the count, so it starts afresh
    // for the click alone.
    watch.seen = 0;
    Click(path);
    EXPECT_EQ(watch.seen, 0u) << "a hidden bubble takes no press";

    result.doubleTheScoreTooltip->Show();
    StepSeconds(0.4);
    EXPECT_TRUE(group->catchesInput);
    // Cleared again, since the fade-in ran through many frames after the first click.
    watch.seen = 0;
    Click(path);
    EXPECT_EQ(watch.seen, 1u) << "one ad asked for";
}

// What the ride shows after a control is used; two runs that end alike are equal.
struct Outcome {
    bool offerOpen, resultShown, counting;
    float timeScale;
    bool operator==(const Outcome&) const = default;
};

class OfferControls : public RidePopupsTest {
  protected:
    Outcome Now() {
        return {Only<OneMoreChancePopup>().IsOpen(), Only<TimeIsUpPopup>().shown(),
                beetle::TimeManager::Instance()->IsCounting(), engine::Time::timeScale()};
    }
    // Pressing a control through the pointer, or calling what it is for at the same moment.
    Outcome ByClick(const std::string& control) {
        Load(true);
        OpenOffer();
        Click("OneMoreChancePopup/Bar/" + control);
        StepSeconds(0.5);
        return Now();
    }
    // Repeats the ride of ByClick with a direct call in place of the pointer. The engine is built
    // anew first, so nothing the click changed carries over. Its steps mirror the click frame by
    // frame, one for the press and one for the release, with the call in between; a change to the
    // timing of either run has to be made in both.
    Outcome ByCall(void (OneMoreChancePopup::*call)()) {
        Recreate({});
        Load(true);
        OneMoreChancePopup& offer = OpenOffer();
        Step();  // the press
        (offer.*call)();
        Step();  // the release, when a click lands
        StepSeconds(0.5);
        return Now();
    }
};

// Checked in two ways: the click ends the ride as expected, and it leaves the same state as
// calling the handler. The second check catches a button wired to some other method that happens
// to bring up the result as well.
TEST_F(OfferControls, NoThanksDeclinesAndTheResultScreenFollows) {
    const Outcome clicked = ByClick("NoThanks");
    EXPECT_FALSE(clicked.offerOpen);
    EXPECT_TRUE(clicked.resultShown);
    EXPECT_EQ(clicked, ByCall(&OneMoreChancePopup::NoThanksClicked));
}

TEST_F(OfferControls, ContinueDoesWhatContinuingDoesAndNeverDeclines) {
    const Outcome clicked = ByClick("ContinueButton");
    EXPECT_FALSE(clicked.resultShown) << "continuing does not end the ride";
    // The comparison carries the weight here: the line above says only what continuing must not
    // do, while this one ties the button to its handler.
    EXPECT_EQ(clicked, ByCall(&OneMoreChancePopup::ContinueClicked));
}

TEST_F(RidePopupsTest, TheOfferHoldsItsRingAndItsDeclineControl) {
    Load(true);
    auto& offer = Only<OneMoreChancePopup>();
    ASSERT_TRUE(offer.fillImage && offer.noThanksText);
    EXPECT_EQ(offer.fillImage->type, engine::ImageType::Filled);
    // Pins the reference to this one object by address, since the ring has a track beside its fill
    // and the two are easily mixed up.
    EXPECT_EQ(&offer.fillImage->gameObject(), &At("OneMoreChancePopup/Bar/Ring/Fill"));
    EXPECT_FLOAT_EQ(offer.fillImage->fillAmount, 1);
    EXPECT_EQ(offer.noThanksText->text, "No thanks");
    // The button sits on the very object that carries the text, not on a parent.
    EXPECT_NE(offer.noThanksText->gameObject().GetComponent<engine::Button>(), nullptr)
        << "hiding the words hides the control";
}

TEST_F(RidePopupsTest, TheLoadingNoticeTurnsItsSpinnerOnceShown) {
    Load(true);
    auto& loading = Only<beetle::RewardLoadingPopup>();
    ASSERT_TRUE(loading.progressBar && loading.progressBar->fillImage);
    const auto* group = loading.progressBar->GetComponent<engine::FadeGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(loading.progressBar->fillImage->type, engine::ImageType::Filled);
    // With the ride's clock stopped, any movement seen below has to come from time that runs on
    // regardless of the pause.
    Pause();
    loading.Show();
    std::vector<float> fills;
    // Sampling a whole run of frames spares the test from knowing the spinner's speed or
    // direction: it is enough that two of the sixty values differ.
    for (int i = 0; i < 60; ++i) {
        Step();
        fills.push_back(loading.progressBar->fillImage->fillAmount);
    }
    EXPECT_EQ(group->alpha, 1);
    EXPECT_GT(*std::max_element(fills.begin(), fills.end()),
              *std::min_element(fills.begin(), fills.end()))
        << "the ring moves while the ride is paused";
}

TEST_F(RidePopupsTest, PlayClosesTheTutorialAndStartsTheFirstRide) {
    Load(false);
    auto& tutorial = Only<beetle::GameplayTutorial>();
    // Lets the opening animation finish before the click; the asserts that follow make sure that
    // the tutorial is up and time stands still, or the checks after the click would prove nothing.
    StepSeconds(1.2);
    ASSERT_TRUE(tutorial.IsOpen());
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Click("GameplayTutorial/Bar/PlayButton");
    // Read right after the click's two frames, while the popup is still on its way out; the wait
    // that follows covers the rest of the closing.
    EXPECT_EQ(tutorial.state(), Popup::State::Closing);
    StepSeconds(0.3);
    EXPECT_EQ(tutorial.state(), Popup::State::Closed);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(beetle::TimeManager::Instance()->IsCounting());
    EXPECT_FALSE(beetle::SwipeManager::Instance()->disable) << "swipes reach the car again";
}

TEST_F(RidePopupsTest, ASwipeOverTheTutorialNeverPressesPlay) {
    // Of unknown density a screen counts as 72 dpi, where a swipe is shortest and would end
    // on the control it began on.
    engine().device().dpi = 0;
    // The density is set before the scene loads, so that no part of the ride starts out with
    // another value. The swipes below are built from the same device.
    Load(false);
    auto& tutorial = Only<beetle::GameplayTutorial>();
    StepSeconds(1.2);
    // All four directions run one after another on the same open tutorial. A press by any of them
    // would close it and start time, so checking once at the end covers them all.
    for (const beetle::Swipe swipe :
         {beetle::Swipe::Up, beetle::Swipe::Left, beetle::Swipe::Right, beetle::Swipe::Down}) {
        for (const beetle::PointerStep& step : beetle::SwipeGesture(swipe, engine().device())) {
            beetle::ApplyPointerStep(step, engine().inputCollector());
            // One frame for each step of the gesture, so that the press, the moves and the release
            // reach the game in separate frames as from a finger.
            Step();
        }
    }
    EXPECT_TRUE(tutorial.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

class EveryControl : public RidePopupsTest, public testing::WithParamInterface<int> {
  protected:
    // Each opener is a member of the fixture; this picks one by the parameter.
    std::pair<std::string, std::function<void()>> Control() {
        // Gives the control's path together with the way to reach it; nothing is loaded until the
        // test calls the opener. The numbers must match the order of names in ControlName and the
        // values of the suite below: 0 is Play, 1 Continue, 2 the bubble.
        switch (GetParam()) {
            case 0:
                return {"GameplayTutorial/Bar/PlayButton", [this] {
                            Load(false);
                            StepSeconds(1.2);
                        }};
            case 1:
                return {"OneMoreChancePopup/Bar/ContinueButton", [this] {
                            Load(true);
                            OpenOffer();
                        }};
            default:
                return {"TimeIsUpPopup/Bar/DoubleTheScoreTooltip", [this] {
                            Load(true);
                            OpenResultWithOffer();
                        }};
        }
    }
};

TEST_P(EveryControl, SpringsWhenPressedAndComesBackWhenReleased) {
    const auto [path, open] = Control();
    open();
    GameObject& control = At(path);
    // The control and its face scale separately, and the face must be child 0. Asserting the name
    // here keeps the checks below from measuring some other child.
    engine::Transform& face = control.transform().GetChild(0);
    ASSERT_EQ(face.gameObject().name, "Face");
    // Taken before the press, because the rect may change once the control starts to spring.
    const Vec2 c = RectOf(path).center();
    Press(c);
    // The extremes over fifteen frames are kept, not the last value, since a spring overshoots and
    // may be near rest in any one frame. The face's scale is local, so what it adds comes on top
    // of the control's own shrinking; a change either way counts.
    float smallest = 1, faceMoved = 0;
    for (int i = 0; i < 15; ++i) {
        Step();
        smallest = std::min(smallest, control.transform().localScale.x);
        faceMoved = std::max(faceMoved, std::abs(face.localScale.x - 1));
    }
    EXPECT_LT(smallest, 0.85f) << "pressed in";
    EXPECT_GT(faceMoved, 0.02f) << "its face springs";
    Release(c);
    Step();
    // Continue and the bubble bring up their ad, under which the ride and its popups stand
    // still: the control comes back once the ad has gone.
    const bool adAsked = GetParam() != 0;
    EXPECT_EQ(engine().sdk().CoversGame(), adAsked);
    // Standing still means exactly the same number from frame to frame, so the loop compares for
    // equality without a tolerance.
    const float underTheAd = control.transform().localScale.x;
    bool held = true;
    // The limit of 600 frames turns an ad that never ends into a failed expectation instead of a
    // hanging test.
    for (int i = 0; i < 600 && engine().sdk().CoversGame(); ++i) {
        Step();
        held = held && control.transform().localScale.x == underTheAd;
    }
    EXPECT_FALSE(engine().sdk().CoversGame()) << "the ad played out";
    EXPECT_TRUE(held) << "the control moved under the ad";
    // Counted only from the end of the ad, as the control gets no time to spring back while it is
    // covered.
    StepSeconds(0.3);
    EXPECT_NEAR(control.transform().localScale.x, 1, 0.01f) << "back out";
}

// Gives each run a readable ending, such as ".../Continue" instead of ".../1". The parameter is
// used directly as the index, so it has to stay within 0 to 2, and GoogleTest accepts only
// letters, digits and underscores in these names.
std::string ControlName(const testing::TestParamInfo<int>& info) {
    constexpr const char* Names[] = {"Play", "Continue", "DoubleTheScore"};
    return Names[info.param];
}
INSTANTIATE_TEST_SUITE_P(RidePopups, EveryControl, testing::Values(0, 1, 2), ControlName);

TEST_F(RidePopupsTest, EveryLabelFitsItsRectAndEveryPartLiesOnItsCard) {
    Load(true);
    const auto font = engine::Font::LoadDefault(64);
    ASSERT_TRUE(font);
    // The changing labels, at the longest they can get.
    auto& result = Only<TimeIsUpPopup>();
    // The largest signed 32-bit number, ten digits long. The texts are written straight into the
    // labels and no frame is stepped afterwards, so nothing in the ride can overwrite them before
    // they are measured.
    result.scoreText->text = "2147483647";
    result.bestScoreText->text = "2147483647";
    result.markMultiplier->GetComponentInChildren<engine::Text>()->text = "x99";
    result.breakdownText->text = "(2147483 × 99 + 1042.25 s bonus) × 2";
    for (const char* name : PopupNames) {
        SCOPED_TRACE(name);
        engine::Transform& bar = At(std::string(name) + "/Bar").transform();
        const Rect card = bar.gameObject().GetComponent<RectTransform>()->WorldRect();
        EXPECT_TRUE(Inside(card, {0, 0, 1080, 1920}));
        // Gathers the parts at every depth, so a label nested in a button is held to the card's
        // edges just as the button is.
        std::vector<GameObject*> parts;
        Descendants(bar, parts);
        for (GameObject* part : parts) {
            const auto* rect = part->GetComponent<RectTransform>();
            if (!rect) continue;
            const Rect r = rect->WorldRect();
            // The ribbon straddles the card's top edge on purpose.
            const bool onRibbon =
                part->name == "Ribbon" || part->transform().parent()->gameObject().name == "Ribbon";
            // A rect's y is its lower edge and the canvas counts upwards, so adding 120 to the
            // height opens room above the card only. The ribbon and its direct children get this
            // room; they still have to stay on the screen.
            const Rect allowed =
                onRibbon ? Rect{card.x, card.y, card.width, card.height + 120} : card;
            EXPECT_TRUE(Inside(r, allowed)) << part->name;
            EXPECT_TRUE(Inside(r, {0, 0, 1080, 1920})) << part->name;
            const auto* text = part->GetComponent<engine::Text>();
            if (!text) continue;
            // Measures with the label's own font size, line breaks included, so a text of two
            // lines such as "NEW\nBEST" needs its full height below. For shrinking labels the
            // width may reach a third more than the rect: 400 units of text in a rect 300 wide is
            // just allowed, at a scale of 0.75.
            const Vec2 size = engine::MeasureText(*font, text->text, text->fontSize);
            // A label that shrinks to fit may, but not so far that it stops being large.
            if (text->shrinkToFit)
                EXPECT_GE(r.width / size.x, 0.75f) << part->name << " '" << text->text << "'";
            else
                EXPECT_LE(size.x, r.width) << part->name << " '" << text->text << "'";
            EXPECT_LE(size.y, r.height) << part->name << " '" << text->text << "'";
        }
    }
}

TEST_F(RidePopupsTest, TheFlyingIconsAreTemplatesUnderTheCanvas) {
    Load(true);
    auto& timer = *beetle::TimeManager::Instance();
    auto& points = *beetle::PointManager::Instance();
    auto& result = Only<TimeIsUpPopup>();
    ASSERT_TRUE(timer.uiCollectible && points.uiCollectible && result.uiCollectible);
    // The clock and the points clone one shared template, so a change made to it shows in both;
    // the result screen is checked through its own reference.
    EXPECT_EQ(timer.uiCollectible.get(), points.uiCollectible.get());
    for (const beetle::PickUpMover* icon :
         {timer.uiCollectible.get(), result.uiCollectible.get()}) {
        const GameObject& go = icon->gameObject();
        SCOPED_TRACE(go.name);
        EXPECT_TRUE(go.isTemplate());
        // Kept directly under the canvas, so the template itself is not among the children of a
        // counter, where the flight test counts the clones.
        EXPECT_EQ(&go.transform().parent()->gameObject(), scene().Find("Canvas"));
        EXPECT_NE(go.GetComponent<RectTransform>(), nullptr);
        const auto* image = go.GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->raycastTarget) << "a flying icon never stops a swipe";
        EXPECT_EQ(go.transform().localScale, (engine::Vec3{1, 1, 1}));
    }
}

// A pick-up the car takes, and the counter on the overlay its icon flies to.
struct Flight {
    const char* name;
    // A path below the canvas, as At expects it; the icon is cloned into this object, so it must
    // be the counter itself and not its label.
    const char* target;
    beetle::CollectibleType type;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Flight. Without it a failing run would print the parameter as raw bytes.
void PrintTo(const Flight& f, std::ostream* os) {
    *os << f.name;
}

class IconFlights : public RidePopupsTest, public testing::WithParamInterface<Flight> {};

TEST_P(IconFlights, AnIconFliesFromThePickUpToItsCounterAndLands) {
    Load(true);
    StepSeconds(1);
    const Flight& f = GetParam();
    const engine::Vec3 ahead{0, -2, 12};
    // The first diamond's picture serves for both flights, the clock's too: what is tested is
    // where the icon goes, not what it shows.
    const auto sprite = engine()
                            .FindObjectOfType<beetle::Spawner>()
                            ->diamonds[0]
                            ->GetComponent<engine::SpriteRenderer>()
                            ->sprite;
    // Extra time goes through the time manager and all else through the point manager. A new
    // Flight with another kind of extra time would need to be added to this condition.
    if (f.type == beetle::CollectibleType::ExtraTime5)
        beetle::TimeManager::Instance()->ExtraTimeCollected(f.type, sprite, ahead, 1);
    else
        beetle::PointManager::Instance()->DiamondCollected(f.type, sprite, ahead, 1);
    engine::Transform& target = At(f.target).transform();
    // Counts the icons now inside the counter. An icon marked as destroyed may still hang among
    // the children for a while, so it is left out, or a landed icon could pass for one in flight.
    auto flying = [&] {
        int n = 0;
        for (const engine::Transform* child : target.children())
            n += child->gameObject().GetComponent<beetle::PickUpMover>() &&
                 !child->gameObject().isDestroyed();
        return n;
    };
    Step();
    EXPECT_EQ(flying(), 1) << "cloned into the counter";
    // Has to outlast the whole flight: a slower icon would still be counted here and fail the
    // test.
    StepSeconds(0.7);
    EXPECT_EQ(flying(), 0) << "landed and gone";
}

INSTANTIATE_TEST_SUITE_P(RidePopups, IconFlights,
                         testing::Values(Flight{"Clock", "OverlaySafeArea/RemainingTime",
                                                beetle::CollectibleType::ExtraTime5},
                                         Flight{"Diamond", "OverlaySafeArea/Star",
                                                beetle::CollectibleType::DiamondGreen}),
                         [](const testing::TestParamInfo<Flight>& info) {
                             return std::string(info.param.name);
                         });

// Compares siblings only, since a child normally lies over its parent. The popup itself is not in
// the list of its descendants, so its backdrop and bar are not set against each other; the search
// starts one level further down.
TEST_F(RidePopupsTest, NoTwoPartsOfACardCoverEachOther) {
    Load(true);
    for (const char* name : PopupNames) {
        std::vector<GameObject*> parts;
        Descendants(At(name).transform(), parts);
        for (GameObject* part : parts) {
            SCOPED_TRACE(part->name);
            const auto& siblings = part->transform().children();
            for (std::size_t i = 0; i < siblings.size(); ++i)
                for (std::size_t j = i + 1; j < siblings.size(); ++j) {
                    const auto* a = siblings[i]->gameObject().GetComponent<RectTransform>();
                    const auto* b = siblings[j]->gameObject().GetComponent<RectTransform>();
                    if (!a || !b) continue;
                    // Copies, because the bubble's rect is stretched upwards by the height of its
                    // bob before the comparison, so it has to clear its neighbours at the top of
                    // its swing as well.
                    Rect ra = a->WorldRect(), rb = b->WorldRect();
                    // The bubble bobs above where it stands.
                    for (auto [rect, at] : {std::pair{&ra, a}, std::pair{&rb, b}})
                        if (at->GetComponent<beetle::Tooltip>())
                            rect->height += beetle::Tooltip::BobHeight;
                    // Shared edges count as apart: a part ending at x = 300 and another starting
                    // there pass. Parts that do meet pass only if one lies wholly within the
                    // other, so a partial overlap is what fails.
                    const bool apart = ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x ||
                                       ra.y + ra.height <= rb.y || rb.y + rb.height <= ra.y;
                    // A ring on its track, a clock in its ring: one holds the other.
                    EXPECT_TRUE(apart || Inside(ra, rb) || Inside(rb, ra))
                        << a->gameObject().name << " and " << b->gameObject().name;
                }
        }
    }
}

TEST_F(RidePopupsTest, EveryPictureThePopupsShowIsDrawn) {
    Load(true);
    std::vector<GameObject*> parts;
    for (const char* name : PopupNames)
        Descendants(At(name).transform(), parts);
    // The list is matched on name, width and height exactly, so resizing an image on a popup also
    // means changing its entry here; the same picture at another size does not count.
    const auto listed = beetle::art::RidePictures();
    int pictures = 0;
    for (const GameObject* part : parts) {
        const auto* image = part->GetComponent<engine::Image>();
        if (!image || !image->sprite) continue;  // plain colour: the backdrop, the dividers
        ++pictures;
        const engine::Sprite& sprite = *image->sprite;
        EXPECT_TRUE(sprite.Pixels()) << part->name << ": '" << sprite.name << "'";
        // Listed among the ride's pictures at the size asked, so the art checks and the bench
        // cover what the popups show.
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                [&](const auto& r) {
                                    return r.name == sprite.name && r.w == sprite.size.x &&
                                           r.h == sprite.size.y;
                                }))
            << part->name << ": '" << sprite.name << "' at " << sprite.size.x << "x"
            << sprite.size.y;
    }
    // Keeps the test from passing on nothing: had no image carried a sprite, every check in the
    // loop would have been skipped.
    EXPECT_GT(pictures, 0);
}

}  // namespace
