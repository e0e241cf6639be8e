// The game's screens answered from the keyboard, each key doing what its control does: the age
// gate's digits, Backspace and Enter; Enter or Space to play; Escape (and Enter, their OK) on
// the menu's dialogs, which hold back the play button behind them; the tutorial's Play by
// Enter or Space, with no jump; the offer's Continue (Enter) and, once it shows, No thanks
// (Escape); the result screen's Again (Enter) and Menu (Escape).
#include <stdexcept>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "popups/content_popup.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"
#include "ride/beetle_controller.h"
#include "ride/diamond_counts.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/ride_fixture.h"
#include "ride/time_manager.h"
#include "scenes/age_verifier.h"
#include "scenes/back_button.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/loading_panel.h"
#include "scenes/reload_button.h"
#include "scenes/sound_manager.h"
#include "services/ad_manager.h"
#include "services/leaderboard_popup.h"
#include "services/play_services.h"
#include "services/review_presenter.h"
#include "support/engine_fixture.h"

namespace {

using beetle::Popup;
using engine::Key;

class KeyboardTest : public testing_support::EngineTest {
  protected:
    KeyboardTest() { Start(); }
    ~KeyboardTest() override { engine_.reset(); }
    void Start() { beetle::RegisterGameScenes(engine()); }
    // A fresh game for the next case.
    void Restart() {
        engine_.reset();
        Recreate({});
        Start();
    }

    // The scene after its first frame, uncovered.
    void Open(const char* scene) {
        engine().LoadScene(scene);
        Step();
        StepSeconds(beetle::LoadingPanel::FadeSeconds + 0.1);
    }
    void OpenRide(bool tutorialSeen) {
        engine::Prefs::SetInt("tutorialShown", tutorialSeen ? 1 : 0);
        Open(beetle::MainSceneName);
    }

    // Down for a frame, up for the next, as a script's key.
    void Press(Key key) {
        engine().inputCollector().KeyEvent(key, true);
        Step();
        engine().inputCollector().KeyEvent(key, false);
        Step();
    }

    // The result screen's way to the menu (the pause popup has one of its own).
    beetle::BackButton& ResultMenuButton() {
        auto* button =
            Only<beetle::TimeIsUpPopup>().GetComponentInChildren<beetle::BackButton>(true);
        if (!button) throw std::logic_error("the result screen has no menu button");
        return *button;
    }
    // Whether the scene is on its way out: its cover coming up, or already the next scene.
    bool Leaving(const char* scene) {
        StepSeconds(0.3);
        const bool covering =
            Only<beetle::LoadingPanel>().GetComponent<engine::FadeGroup>()->alpha > 0.1f;
        return covering || engine().ActiveSceneName() != scene;
    }
    bool StepUntilScene(const std::string& name, double maxSeconds = 4) {
        for (double t = 0; t < maxSeconds && engine().ActiveSceneName() != name;
             t += testing_support::FrameStep)
            Step();
        return engine().ActiveSceneName() == name;
    }
};

TEST_F(KeyboardTest, AtTheAgeGateTheDigitsTypeBackspaceErasesAndEnterConfirmsByThePadsRules) {
    Open(beetle::AgeSelectSceneName);
    auto& verifier = Only<beetle::AgeVerifier>();
    struct Case {
        Key key;
        const char* typed;
        bool tickLit;
    };
    const Case cases[] = {
        {engine::DigitKey(0), "", false},  // no leading zero
        {engine::DigitKey(1), "1", false},
        {Key::Enter, "1", false},  // too young: the faint tick takes nothing
        {engine::DigitKey(2), "12", true},
        {engine::DigitKey(3), "12", true},  // two digits at most
        {Key::Backspace, "1", false},
        {Key::Backspace, "", false},
        {Key::Backspace, "", false},  // erasing nothing does nothing
        {engine::DigitKey(9), "9", true},
        {engine::DigitKey(0), "90", true},
        {Key::Backspace, "9", true},
        {engine::DigitKey(7), "97", true},
        {Key::Space, "97", true},  // not a key of the pad
    };
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(verifier.input->text(), c.typed) << "after key " << static_cast<int>(c.key);
        EXPECT_EQ(verifier.loginButton->interactable, c.tickLit) << c.typed;
    }
    EXPECT_FALSE(engine::Prefs::HasKey(beetle::AgeVerifier::UserAgeKey));

    Press(Key::Enter);
    EXPECT_EQ(engine::Prefs::GetInt(beetle::AgeVerifier::UserAgeKey), 97);
    EXPECT_TRUE(StepUntilScene(beetle::OpeningSceneName));
}

TEST_F(KeyboardTest, UnderItsCoverTheGateHearsNoKeys) {
    engine().LoadScene(beetle::AgeSelectSceneName);
    Step();
    Press(engine::DigitKey(5));  // the cover is still lifting
    EXPECT_EQ(Only<beetle::AgeVerifier>().input->text(), "");
}

TEST_F(KeyboardTest, InTheMenuEnterOrSpacePlays) {
    for (const Key key : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        Restart();
        Open(beetle::OpeningSceneName);
        Press(Key::Escape);  // no dialog is open: nothing to close, nothing else happens
        EXPECT_FALSE(Leaving(beetle::OpeningSceneName));
        Press(key);
        EXPECT_TRUE(StepUntilScene(beetle::MainSceneName));
    }
}

TEST_F(KeyboardTest, EachOfTheMenusDialogsClosesByEscapeOrEnterAndHoldsBackPlayWhileOpen) {
    struct Case {
        const char* dialog;
        Key close;
    };
    const Case cases[] = {{"InfoPopup", Key::Escape},        {"InfoPopup", Key::Enter},
                          {"StorePopup", Key::Escape},       {"StorePopup", Key::Enter},
                          {"LeaderboardPopup", Key::Escape}, {"LeaderboardPopup", Key::Enter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.close == Key::Enter ? " by Enter" : " by Escape"));
        Restart();
        Open(beetle::OpeningSceneName);
        Popup* dialog = nullptr;
        for (Popup* p : engine().FindObjectsOfType<Popup>())
            if (p->name() == c.dialog) dialog = p;
        ASSERT_NE(dialog, nullptr);
        dialog->Show();
        StepSeconds(1.2);
        Press(Key::Space);  // the play button lies under the dialog
        EXPECT_TRUE(dialog->IsOpen());
        Press(c.close);
        StepSeconds(0.3);
        EXPECT_EQ(dialog->state(), Popup::State::Closed);
        EXPECT_FALSE(Leaving(beetle::OpeningSceneName)) << "closing it played nothing";
        Press(Key::Enter);
        EXPECT_TRUE(Leaving(beetle::OpeningSceneName)) << "with it closed, Enter plays";
    }
}

TEST_F(KeyboardTest, TheTutorialsPlayByEnterOrSpaceStartsTheFirstRide) {
    for (const Key key : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        Restart();
        OpenRide(false);
        auto& tutorial = Only<beetle::GameplayTutorial>();
        ASSERT_TRUE(tutorial.IsOpen());
        ASSERT_EQ(engine::Time::timeScale(), 0);
        Press(key);
        EXPECT_EQ(tutorial.state(), Popup::State::Closing);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(beetle::TimeManager::Instance()->IsCounting());
        EXPECT_FALSE(beetle::SwipeManager::Instance()->disable) << "swipes reach the car again";
    }
}

TEST_F(KeyboardTest, TheSpaceThatPressesPlayIsNotAlsoAJump) {
    // The car standing on the road, where a Space would jump it, under the tutorial.
    OpenRide(true);
    auto& car = *beetle::BeetleController::Instance();
    ASSERT_TRUE(car.IsGrounded());
    beetle::TimeManager::Instance()->PauseGame();
    Only<beetle::GameplayTutorial>().Show();
    Step();
    const float rest = car.transform().position().y;
    Press(Key::Space);
    ASSERT_EQ(engine::Time::timeScale(), 1) << "Play started the ride";
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_NEAR(car.transform().position().y, rest, 0.01f) << "frame " << i;
    }
    Press(Key::Space);
    StepSeconds(0.3);
    EXPECT_GT(car.transform().position().y, rest + 0.5f) << "a later Space jumps";
}

class RideKeysTest : public KeyboardTest {
  protected:
    // As at time up: the ride stands still behind the offer, whose ring runs.
    beetle::OneMoreChancePopup& OpenOffer() {
        OpenRide(true);
        beetle::TimeManager::Instance()->PauseGame();
        auto& offer = Only<beetle::OneMoreChancePopup>();
        offer.Show();
        Step();
        return offer;
    }
    beetle::TimeIsUpPopup& OpenResult() {
        OpenRide(true);
        beetle::TimeManager::Instance()->PauseGame();
        auto& result = Only<beetle::TimeIsUpPopup>();
        result.ShowResult(4000, 12000, 12000, 3, beetle::DiamondCounts::ForDiamonds(), true);
        result.doubleTheScoreTooltip->Show();  // as at the end of its sequence online
        StepSeconds(0.5);
        return result;
    }
};

TEST_F(RideKeysTest, AtTheOfferEnterContinuesAndEscapeDeclinesOnlyOnceTheWayOutShows) {
    {
        auto& offer = OpenOffer();
        Press(Key::Enter);
        EXPECT_FALSE(offer.started()) << "the ring stops for the ad, as Continue does";
        EXPECT_TRUE(offer.IsOpen());
        EXPECT_FALSE(Only<beetle::TimeIsUpPopup>().shown());
    }
    Restart();
    auto& offer = OpenOffer();
    StepSeconds(1.0);
    Press(Key::Escape);  // No thanks is not there yet
    EXPECT_TRUE(offer.IsOpen());
    EXPECT_TRUE(offer.started());
    StepSeconds(1.8);  // 2.5 s in: the way out shows
    ASSERT_TRUE(offer.noThanksText->gameObject().activeInHierarchy());
    Press(Key::Escape);
    EXPECT_EQ(offer.state(), Popup::State::Closing);
    auto& result = Only<beetle::TimeIsUpPopup>();
    EXPECT_TRUE(result.shown()) << "declined: the ride ends on its result";
    EXPECT_FALSE(ResultMenuButton().wasPressed())
        << "the Escape that declined does not also leave the result screen";
}

TEST_F(RideKeysTest, AtTheResultScreenEnterPlaysAgainAndEscapeGoesToTheMenu) {
    struct Case {
        Key key;
        bool again;
        const char* next;
    };
    for (const Case c : {Case{Key::Enter, true, beetle::MainSceneName},
                         Case{Key::Escape, false, beetle::OpeningSceneName}}) {
        SCOPED_TRACE(c.next);
        Restart();
        OpenResult();
        Press(Key::Space);  // neither's key
        EXPECT_FALSE(Only<beetle::ReloadButton>().wasPressed());
        EXPECT_FALSE(ResultMenuButton().wasPressed());
        Press(c.key);
        EXPECT_EQ(Only<beetle::ReloadButton>().wasPressed(), c.again);
        EXPECT_EQ(ResultMenuButton().wasPressed(), !c.again);
    }
}

}  // namespace
