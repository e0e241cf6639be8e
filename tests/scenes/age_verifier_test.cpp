// The age gate: the pad's keys and the confirm button, storing the age and going on to the
// menu, and skipping the gate (never uncovered) once an age is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "scene_flow_fixture.h"
#include "scenes/age_verifier.h"
#include "scenes/loading_panel.h"
#include "scenes/scene_names.h"
#include "scenes/scenes_manager.h"

namespace {

using beetle::AgeVerifier;
using beetle::LoadingPanel;
using scene_flow_testing::GroupOf;
using scene_flow_testing::MakeLoadingPanel;
using scene_flow_testing::MakeScenesManager;

const std::string UserAgeKey(AgeVerifier::UserAgeKey);

// Keys pressed in a case: digits (and what is no digit) go to the pad, Erase to the erase key.
constexpr int Erase = -100;

// The scene is registered as a function and built anew at each entry. The helpers below therefore
// look the gate up on every call and keep no pointer, and they work only while the gate's scene is
// active.
class AgeGateTest : public scene_flow_testing::SceneFlowTest {
  protected:
    AgeGateTest() {
        engine().RegisterScene(beetle::AgeSelectSceneName, [](engine::Scene& s) {
            LoadingPanel& panel = MakeLoadingPanel(s);
            beetle::ScenesManager& manager = MakeScenesManager(s, panel);
            auto& input = s.CreateObject("AgeInput").AddComponent<engine::InputField>();
            input.interactable = false;  // only the pad writes in it
            auto& button = s.CreateObject("LoginButton").AddComponent<engine::Button>();
            auto& gate = s.CreateObject("AgeVerifier").AddComponent<AgeVerifier>();
            gate.input = &input;
            gate.loginButton = &button;
            gate.scenesManager = &manager;
            gate.loadingPanel = &panel;
        });
    }

    AgeVerifier& gate() { return Only<AgeVerifier>(); }
    const std::string& typed() { return gate().input->text(); }
    bool loginEnabled() { return gate().loginButton->interactable; }
    LoadingPanel& panel() { return *gate().loadingPanel; }

    // Enters the gate and lets it uncover.
    void Reveal() {
        Enter(beetle::AgeSelectSceneName);
        // The extra tenth of a second makes sure the last frame of the fade has run.
        StepSeconds(LoadingPanel::FadeSeconds + 0.1);
    }

    // Everything except Erase goes to the pad, including values that are no digit, such as 10 and
    // -1. Erase is -100 to stay clear of those.
    void Press(const std::vector<int>& keys) {
        for (const int key : keys) {
            if (key == Erase) {
                gate().EraseClicked();
            } else {
                gate().PadClicked(key);
            }
        }
    }

    // Lowest alpha the gate's cover shows on each frame until the menu is active.
    float LowestCoverUntilTheMenu() {
        float lowest = 1;
        // The limit of 300 frames keeps a gate that never leaves from hanging the test. Since the
        // result is then still a number, callers check the active scene themselves.
        for (int frame = 0; frame < 300 && engine().ActiveSceneName() != beetle::OpeningSceneName;
             ++frame) {
            // The panel belongs to the gate's scene, so it may be read only while that scene is
            // active. A result of 1 means no frame showed the gate.
            if (engine().ActiveSceneName() == beetle::AgeSelectSceneName)
                lowest = std::min(lowest, GroupOf(panel()).alpha);
            Step();
        }
        return lowest;
    }
};

struct KeysCase {
    const char* name;
    std::vector<int> keys;
    const char* typed;
    bool loginEnabled;
};

void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

class AgeGateKeys : public AgeGateTest, public testing::WithParamInterface<KeysCase> {};

// Zeros are dropped while the field is empty, a third digit is dropped, and confirm follows the
// number after each key: off for 2, on for 3 and for 10.
TEST_P(AgeGateKeys, TypeAtMostTwoDigitsAndEnableConfirmFromThree) {
    const KeysCase& c = GetParam();
    Reveal();
    Press(c.keys);
    EXPECT_EQ(typed(), c.typed);
    EXPECT_EQ(loginEnabled(), c.loginEnabled);
}

constexpr int E = Erase;

// In EraseBackToOne the 3 is dropped at "12", so one erase leaves "1" and confirm goes off again.
// The case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AgeGateKeys,
    testing::Values(KeysCase{"Nothing", {}, "", false},
                    KeysCase{"LeadingZeroIgnored", {0}, "", false},
                    KeysCase{"ZerosThenADigit", {0, 0, 5}, "5", true},
                    KeysCase{"One", {1}, "1", false}, KeysCase{"OneTwo", {1, 2}, "12", true},
                    KeysCase{"ThirdDigitIgnored", {1, 2, 3}, "12", true},
                    KeysCase{"EraseBackToOne", {1, 2, 3, E}, "1", false},
                    KeysCase{"EraseAgainEmpties", {1, 2, 3, E, E}, "", false},
                    KeysCase{"EraseOnEmptyDoesNothing", {1, 2, 3, E, E, E}, "", false},
                    KeysCase{"EraseFirst", {E}, "", false}, KeysCase{"AgeTwo", {2}, "2", false},
                    KeysCase{"AgeThree", {3}, "3", true},
                    KeysCase{"ZeroAfterADigit", {1, 0}, "10", true},
                    KeysCase{"NinetyNine", {9, 9}, "99", true},
                    KeysCase{"RetypedAfterErase", {2, E, 4}, "4", true},
                    KeysCase{"NoKeyOfThePad", {10, -1}, "", false}),
    [](const testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

class AgeGateReveal : public AgeGateTest, public testing::WithParamInterface<bool> {};

// Runs once without the key and once with 0 stored, since both must count as no age.
TEST_P(AgeGateReveal, WithoutAStoredAgeTheGateUncoversWithConfirmOff) {
    if (GetParam()) engine::Prefs::SetInt(UserAgeKey, 0);  // stored as none
    Reveal();
    EXPECT_FLOAT_EQ(GroupOf(panel()).alpha, 0);
    EXPECT_FALSE(GroupOf(panel()).catchesInput);
    EXPECT_FALSE(loginEnabled());
    EXPECT_FALSE(panel().isChangingScene());
    // Waits on after the fade, so that a scene change that starts late would be caught as well.
    StepSeconds(1);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::AgeSelectSceneName);
}

INSTANTIATE_TEST_SUITE_P(NoAge, AgeGateReveal, testing::Bool());

struct ConfirmCase {
    std::vector<int> keys;
    int age;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << "age " << c.age;
}

class AgeGateConfirm : public AgeGateTest, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(AgeGateConfirm, StoresTheAgeAndGoesToTheMenu) {
    Reveal();
    Press(GetParam().keys);
    // Saves are counted by the in-memory store the tests run on, hence the cast. Only the
    // difference matters, as entering the scene may have saved already.
    const int savesBefore = static_cast<engine::MemoryStore&>(engine().prefs()).saves;
    gate().LoginClicked();
    // The default of -1 is no age the pad can enter, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(engine::Prefs::GetInt(UserAgeKey, -1), GetParam().age);
    EXPECT_EQ(static_cast<engine::MemoryStore&>(engine().prefs()).saves, savesBefore)
        << "the age waits for the next save";
    // The target is set at once, but the scene changes only some frames later, so the arrival is
    // checked separately.
    EXPECT_EQ(panel().targetSceneName(), beetle::OpeningSceneName);
    EXPECT_TRUE(StepUntilScene(beetle::OpeningSceneName));
}

INSTANTIATE_TEST_SUITE_P(Ages, AgeGateConfirm,
                         testing::Values(ConfirmCase{{3}, 3}, ConfirmCase{{4, 2}, 42},
                                         ConfirmCase{{9, 9}, 99}));

class AgeGateRefusal : public AgeGateTest, public testing::WithParamInterface<std::vector<int>> {};

// LoginClicked() is called directly, past the disabled button, so the handler itself must refuse
// an empty field and ages below 3.
TEST_P(AgeGateRefusal, ConfirmWithoutAnAgeOfThreeStoresNothing) {
    Reveal();
    Press(GetParam());
    gate().LoginClicked();
    // Checks for the key and not its value, because a stored 0 would read the same as no age.
    EXPECT_FALSE(engine::Prefs::HasKey(UserAgeKey));
    EXPECT_FALSE(panel().isChangingScene());
    StepSeconds(1.5);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::AgeSelectSceneName);
}

INSTANTIATE_TEST_SUITE_P(TooYoungOrEmpty, AgeGateRefusal,
                         testing::Values(std::vector<int>{}, std::vector<int>{1},
                                         std::vector<int>{2}));

TEST_F(AgeGateTest, AStoredAgeGoesStraightToTheMenuUnderTheCover) {
    engine::Prefs::SetInt(UserAgeKey, 30);
    // Reveal() is not used here: the gate must already be leaving when it is entered, and the
    // cover is watched from the first frame.
    Enter(beetle::AgeSelectSceneName);
    EXPECT_TRUE(panel().isChangingScene());
    EXPECT_FLOAT_EQ(LowestCoverUntilTheMenu(), 1);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
    EXPECT_EQ(engine::Prefs::GetInt(UserAgeKey), 30);
}

TEST_F(AgeGateTest, FromTheMenuTheAgeGateComesStraightBack) {
    engine::Prefs::SetInt(UserAgeKey, 30);
    Enter(beetle::OpeningSceneName);
    // Lets the menu finish uncovering before it is asked to leave.
    StepSeconds(LoadingPanel::FadeSeconds + 0.1);
    Only<beetle::ScenesManager>().GoToAgeVerification();
    ASSERT_TRUE(StepUntilScene(beetle::AgeSelectSceneName));
    EXPECT_FLOAT_EQ(LowestCoverUntilTheMenu(), 1);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
    // Built once on entering and once on coming back from the gate, which shows that the menu was
    // really left and not just kept.
    EXPECT_EQ(builds[beetle::OpeningSceneName], 2);
}

}  // namespace
