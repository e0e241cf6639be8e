// The first ride's tutorial speaks the device's language: on a touch screen it shows the swipe
// hands alone, in the middle of the card; where no touch screen exists, or once a key has been
// pressed (a keyboard on a tablet, the page on a laptop with a touch screen), the key caps
// come beside the hands.
#include <gtest/gtest.h>

#include "content/game_scenes.h"
#include "platform/input/input_state.h"
#include "platform/ui/rect_transform.h"
#include "popups/gameplay_tutorial.h"
#include "popups/tutorial_controls.h"
#include "support/engine_fixture.h"

namespace {

using beetle::TutorialControls;

TEST(TutorialControlsRule, KeysShowWhereAKeyboardHasBeenUsedOrNoTouchScreenExists) {
    struct Case {
        bool touchScreen, keyboardUsed, touchUsed, keys;
    };
    for (const Case c : {Case{false, false, false, true},  // a desktop
                         Case{true, false, false, false},  // a phone
                         Case{true, true, false, true},    // a tablet with a keyboard
                         Case{false, false, true, false},  // a finger where none was said
                         Case{false, true, true, true}})
        EXPECT_EQ(TutorialControls::ShowsKeys(c.touchScreen, c.keyboardUsed, c.touchUsed), c.keys)
            << c.touchScreen << c.keyboardUsed << c.touchUsed;
}

class TutorialControlsTest : public testing_support::EngineTest {
  protected:
    // The first ride, its tutorial open, on a device with or without a touch screen.
    void Ride(bool touchScreen) {
        engine::EngineSetup setup;
        setup.device.touchScreen = touchScreen;
        Recreate(std::move(setup));
        engine::Prefs::SetInt("tutorialShown", 0);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(2);
        ASSERT_TRUE(engine().FindObjectOfType<beetle::GameplayTutorial>()->IsOpen());
    }
    ~TutorialControlsTest() override { engine_.reset(); }

    const engine::GameObject& Part(const char* name) {
        const engine::GameObject* go =
            scene().Find(std::string("Canvas/GameplayTutorial/Bar/") + name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    float SwipeX(const char* name) {
        return Part(name).GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    void ExpectKeys(bool shown) {
        EXPECT_EQ(Part("LaneKeys").activeSelf(), shown);
        EXPECT_EQ(Part("JumpKeys").activeSelf(), shown);
        const float x = shown ? -200.0f : 0.0f;
        EXPECT_FLOAT_EQ(SwipeX("swipe_sideways"), x) << "beside the keys, or alone in the middle";
        EXPECT_FLOAT_EQ(SwipeX("swipe_up"), x);
    }
};

TEST_F(TutorialControlsTest, WithoutATouchScreenTheKeysShowBesideTheHands) {
    Ride(false);
    ExpectKeys(true);
}

TEST_F(TutorialControlsTest, OnATouchScreenTheHandsShowAloneUntilAKeyIsPressed) {
    Ride(true);
    ExpectKeys(false);
    // A steering key: it presses nothing on the card, and the ride is held.
    engine().inputCollector().KeyEvent(engine::Key::A, true);
    Step();
    engine().inputCollector().KeyEvent(engine::Key::A, false);
    Step();
    ExpectKeys(true);
    EXPECT_TRUE(engine().FindObjectOfType<beetle::GameplayTutorial>()->IsOpen());
}

}  // namespace
