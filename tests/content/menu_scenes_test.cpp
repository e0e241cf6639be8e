// The age gate and the menu as a player meets them, pressed through the engine's pointer
// dispatch: a fresh start shows the gate and the pad types an age that reaches the menu; a
// stored age goes straight on; the play button reaches the ride with the clock running; the
// gear opens and shuts the settings bar; the switches show and store the player's choice;
// the dialogs open and close; every label fits, every picture is drawn and the panels keep
// to the safe area; and the program, scripted, goes from the gate to the ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "content/game_scenes.h"
#include "content/menu_disabled_look.h"
#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/haptics.h"
#include "platform/core/time.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/store/pref_store.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "popups/content_popup.h"
#include "popups/popup.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/ride_fixture.h"
#include "ride/time_manager.h"
#include "scenes/age_verifier.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/loading_panel.h"
#include "scenes/safe_area_checker.h"
#include "scenes/scenes_manager.h"
#include "scenes/settings_menu.h"
#include "scenes/sound_manager.h"
#include "scenes/vibration_setting.h"
#include "services/ad_manager.h"
#include "services/play_services.h"
#include "services/review_presenter.h"
#include "support/engine_fixture.h"
#include "support/trace_lines.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The menu's own clips, short stand-ins so the scenes' sounds can be heard in the recording.
constexpr const char* MenuClips[] = {"Click", "MenuMusic", "SettingsOpen", "SettingsClose"};

// Paths of the controls, from the canvas.
constexpr const char* Gate = "Canvas/Middle/PadPanel/";
// The trailing slash of Gate, Pad and Items lets a key or item name be appended directly. Gear and
// Play are whole paths, passed to Tap as they stand.
constexpr const char* Pad = "Canvas/Middle/PadPanel/Pad/";
constexpr const char* Items = "Canvas/TopLeft/Settings/Items/";
constexpr const char* Gear = "Canvas/TopLeft/Settings/GearButton";
constexpr const char* Play = "Canvas/Middle/PlayButton";

// Fixture for the menu's tests. Tests build their paths from the constants above, act through Tap,
// and read the result from components, stored preferences and recorded sounds. SetUpGame is kept
// apart from the constructor because a test that calls Recreate gets a new engine, on which the
// clips and scenes must be registered again before Open.
class MenuScenesTest : public testing_support::EngineTest {
  protected:
    MenuScenesTest() { SetUpGame(); }
    // The game's scenes on the current engine, with the stand-in clips registered first so
    // the sound bank keeps them.
    void SetUpGame() {
        // The names must equal those the game plays, since Played looks the recorded starts up by
        // clip name.
        for (const char* name : MenuClips) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            clip->length = 0.2f;
            engine().audio().Register(clip);
        }
        beetle::RegisterGameScenes(engine());
    }
    // A derived destructor runs before the base fixture's members are destroyed, so the engine and
    // its scenes go first, while the rest of the fixture still stands.
    ~MenuScenesTest() override { engine_.reset(); }

    // Loads the scene, runs its first frame and, unless told not to, waits for its cover to
    // lift.
    void Open(const char* scene, bool uncover = true) {
        engine().LoadScene(scene);
        Step();
        // The extra tenth of a second carries the wait past the fade's last frame, so callers find
        // the cover fully lifted and no longer catching taps.
        if (uncover) StepSeconds(beetle::LoadingPanel::FadeSeconds + 0.1);
    }

    // Finds an object by its path from the scene's root. A missing path is recorded as a failure,
    // and the canvas is handed back in its place so that the caller still has an object to work
    // with and later checks can report too.
    GameObject& Object(const std::string& path) {
        GameObject* found = scene().Find(path);
        if (!found) ADD_FAILURE() << "no object at " << path;
        return found ? *found : *scene().Find("Canvas");
    }
    template <typename T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    // A press and a release at the centre of the object, a frame each, as a finger would.
    void Tap(const std::string& path) {
        // The point is read once, before the press, so the release lands on the same spot even if
        // the press makes the object move or shrink. World units serve as screen pixels here: the
        // cover's world rect is the full 1080 by 1920 screen.
        const Vec2 at = Get<engine::RectTransform>(path).WorldRect().center();
        auto& in = engine().inputCollector();
        in.MouseMove(at);
        in.MouseButton(true);
        // The press gets a frame of its own before the release, so the dispatch sees the button
        // down in one frame and up in the next.
        Step();
        in.MouseButton(false);
        Step();
    }
    // For taps that start a motion: the checks that follow then see the end of it and not a frame
    // half way.
    void TapAndSettle(const std::string& path, double seconds = 0.5) {
        Tap(path);
        StepSeconds(seconds);
    }

    // Looks before each step, so it returns without running a frame when the scene is already
    // there. The check after the loop catches a change made by the very last step. Time is counted
    // in frame steps, not by a real clock.
    bool StepUntilScene(const std::string& name, double maxSeconds = 4) {
        for (double t = 0; t < maxSeconds; t += testing_support::FrameStep) {
            if (engine().ActiveSceneName() == name) return true;
            Step();
        }
        return engine().ActiveSceneName() == name;
    }

    // Starts recorded on the current engine add up, so a test either takes the count before its
    // action and compares, or begins from a newly made engine.
    int Played(const std::string& clip) {
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, clip);
    }
    // The cast relies on the fixture's engine keeping its preferences in a MemoryStore. It gives
    // access to the number of saves and to the saved values, which the tests use to tell a value
    // merely set from one written out.
    engine::MemoryStore& store() { return static_cast<engine::MemoryStore&>(engine().prefs()); }
    engine::FadeGroup& Cover() { return Get<engine::FadeGroup>("Canvas/LoadingPanel"); }
    const std::string& Typed() {
        return Get<engine::InputField>(std::string(Gate) + "AgeInput").text();
    }
    engine::Button& Confirm() { return Get<engine::Button>(std::string(Pad) + "KeyConfirm"); }
};

// Every object below this one, itself included, active or not.
void Walk(GameObject& go, const std::function<void(GameObject&)>& visit) {
    // The parent is visited before its children, depth first. Activity is not looked at, so a
    // visitor that cares about hidden objects has to check for them itself.
    visit(go);
    for (engine::Transform* child : go.transform().children())
        Walk(child->gameObject(), visit);
}

void WalkScene(engine::Scene& s, const std::function<void(GameObject&)>& visit) {
    for (GameObject* root : s.RootObjects())
        Walk(*root, visit);
}

// Each TEST_P on this class runs once for the gate and once for the menu, with the scene's name as
// its parameter.
class EachMenuScene : public MenuScenesTest, public testing::WithParamInterface<const char*> {};

// The scene's name becomes the end of the test's name. GoogleTest needs such names to be unique
// and made of letters, digits or underscores, so a scene added here must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Scenes, EachMenuScene,
                         testing::Values(beetle::AgeSelectSceneName, beetle::OpeningSceneName),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(EachMenuScene, BuildsUnderItsCoverWhichIsLastInTheCanvasAndWiredToItsNavigation) {
    // The scene is opened without waiting for the fade, because the cover is the thing under test
    // and would be gone afterwards.
    Open(GetParam(), false);
    ASSERT_EQ(engine().ActiveSceneName(), GetParam());
    const engine::Transform& canvas = Object("Canvas").transform();
    // Stops the test on an empty canvas, where the index of the last child below would be -1.
    ASSERT_GT(canvas.childCount(), 0);
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1).gameObject().name, "LoadingPanel")
        << "the cover draws and is hit above everything";
    EXPECT_TRUE(Cover().catchesInput);
    // The bound is 0.9 and not 1 because Open has already run one frame, in which a fade may have
    // begun.
    EXPECT_GT(Cover().alpha, 0.9f) << "the scene starts covered";
    auto& panel = Get<beetle::LoadingPanel>("Canvas/LoadingPanel");
    ASSERT_TRUE(panel.slider);
    EXPECT_FALSE(panel.slider->interactable) << "a finger cannot drag the progress";
    auto* navigation = engine().FindObjectOfType<beetle::ScenesManager>();
    ASSERT_NE(navigation, nullptr);
    // Compares addresses: the navigation must hold this very panel, since that is the one drawn
    // over the scene when it changes.
    EXPECT_EQ(navigation->loadingPanel.get(), &panel);
    // The cover reaches every edge of the screen.
    const engine::Rect cover = Get<engine::RectTransform>("Canvas/LoadingPanel").WorldRect();
    EXPECT_FLOAT_EQ(cover.x, 0);
    EXPECT_FLOAT_EQ(cover.y, 0);
    EXPECT_FLOAT_EQ(cover.width, 1080);
    EXPECT_FLOAT_EQ(cover.height, 1920);
}

TEST_P(EachMenuScene, EveryPictureIsDrawnAndNotBlank) {
    Open(GetParam(), false);
    int pictures = 0;
    WalkScene(scene(), [&](GameObject& go) {
        const auto* image = go.GetComponent<engine::Image>();
        // Images without a sprite are passed over, as they have no picture to check.
        if (!image || !image->sprite) return;
        SCOPED_TRACE(go.name + " shows " + image->sprite->name);
        const auto pixels = image->sprite->Pixels();
        // ASSERT leaves the lambda and not the test, so one missing picture is reported and the
        // walk goes on to the next object.
        ASSERT_TRUE(pixels) << "the art book has no picture of this name";
        int seen = 0;
        // Counts the pixels that are clearly visible, with an alpha above 64 of 255. More than a
        // twentieth of them must be: a picture of 100 by 100 has 10000 pixels and needs at least
        // 501.
        for (const engine::Rgba c : pixels->pixels())
            seen += c.a > 64;
        EXPECT_GT(seen, static_cast<int>(pixels->pixels().size()) / 20);
        ++pictures;
    });
    // Guards against passing on nothing: had the walk found no sprites, no check above would have
    // run.
    EXPECT_GT(pictures, 10);
}

TEST_P(EachMenuScene, EveryLabelFitsItsRectInTheGamesFont) {
    const std::optional<engine::Font> font = engine::Font::LoadDefault(48);
    ASSERT_TRUE(font) << "the font in assets/fonts";
    Open(GetParam(), false);
    // The walk takes in inactive objects, so the labels of dialogs that are still closed are
    // measured as well.
    WalkScene(scene(), [&](GameObject& go) {
        const auto* text = go.GetComponent<engine::Text>();
        const auto* rect = go.GetComponent<engine::RectTransform>();
        if (!text || !rect) return;
        // The field's digits are typed later: measure the widest the pad allows.
        const std::string shown = go.name == "Digits" ? "88" : text->text;
        // Measured at the label's own size, not at the 48 the font was loaded with. Width and
        // height are then compared apart, so a failure tells which of them overflows.
        const Vec2 need = engine::MeasureText(*font, shown, text->fontSize);
        const Vec2 room = rect->rect().size();
        EXPECT_LE(need.x, room.x) << go.name << ": \"" << shown << "\"";
        EXPECT_LE(need.y, room.y) << go.name << ": \"" << shown << "\"";
    });
}

// Climbs to the root and joins the names on the way back, giving for instance
// Canvas/Middle/PlayButton. A root object yields its bare name.
std::string PathOf(const GameObject& go) {
    const engine::Transform* up = go.transform().parent();
    return up ? PathOf(up->gameObject()) + "/" + go.name : go.name;
}

// Where each rect under a panel fitted to the safe area stands, from that panel's pivot.
std::map<std::string, Vec2> FittedLayout(engine::Scene& s) {
    std::map<std::string, Vec2> layout;
    WalkScene(s, [&](GameObject& panel) {
        if (!panel.GetComponent<beetle::SafeAreaChecker>() || !panel.activeInHierarchy()) return;
        // Positions are taken from the pivot so that the panel's own shift cancels out. For a
        // panel pivoted on its top edge, a notch of 120 moves the pivot from 1920 to 1800 and a
        // child from 1700 to 1580: both times the child is at -220.
        const Vec2 pivot = panel.transform().position().xy();
        Walk(panel, [&](GameObject& go) {
            if (const auto* rect = go.GetComponent<engine::RectTransform>(); rect && &go != &panel)
                layout[PathOf(go)] = rect->WorldRect().center() - pivot;
        });
    });
    return layout;
}

// Builds the scene twice, on a full screen and on a notched one, and compares the two layouts
// measured from their panels' pivots. A second pass then checks the absolute edges, which the
// relative layout cannot show.
TEST_P(EachMenuScene, UnderANotchEveryPanelKeepsItsLayoutInsideTheSafeArea) {
    Open(GetParam(), false);
    const std::map<std::string, Vec2> whole = FittedLayout(scene());
    // Without enough fitted parts the comparison below would hold for an empty layout.
    ASSERT_GT(whole.size(), 10u);

    // A notch of 120 pixels at the top and a bar of 60 at the bottom.
    Recreate({});
    SetUpGame();
    // Given as x, y, width and height with y counted from the bottom: from 60 up to 60 + 1740 =
    // 1800, which leaves 120 of the 1920 pixels at the top. It is set before the scene is opened
    // so that the panels are fitted to it from their first frame.
    engine().device().safeArea = {0, 60, 1080, 1740};
    Open(GetParam(), false);
    const std::map<std::string, Vec2> notched = FittedLayout(scene());
    // The sizes must agree first, because a part lost under the notch would simply be absent from
    // the loop below. A part with a new path makes whole.at throw, which fails the test too.
    ASSERT_EQ(notched.size(), whole.size());
    for (const auto& [path, at] : notched) {
        // Each part moves with the edge or the middle it hangs from, nothing more.
        EXPECT_NEAR(at.x, whole.at(path).x, 0.5f) << path;
        EXPECT_NEAR(at.y, whole.at(path).y, 0.5f) << path;
    }
    WalkScene(scene(), [&](GameObject& panel) {
        if (!panel.GetComponent<beetle::SafeAreaChecker>() || !panel.activeInHierarchy()) return;
        const engine::Rect fitted = panel.GetComponent<engine::RectTransform>()->WorldRect();
        // The fitted panel must fill the safe area's full height, not merely stay within it.
        EXPECT_FLOAT_EQ(fitted.y, 60) << PathOf(panel);
        EXPECT_FLOAT_EQ(fitted.y + fitted.height, 1800) << PathOf(panel);
        Walk(panel, [&](GameObject& go) {
            const auto* rect = go.GetComponent<engine::RectTransform>();
            // Hidden parts are left out here although FittedLayout records them: they need not fit
            // on screen until they are shown.
            if (!rect || !go.activeInHierarchy()) return;
            const engine::Rect r = rect->WorldRect();
            // One pixel of slack on each side allows for rounding in the fitted rects.
            EXPECT_GE(r.y, 60 - 1) << PathOf(go);
            EXPECT_LE(r.y + r.height, 1800 + 1) << PathOf(go);
            EXPECT_GE(r.x, -1) << PathOf(go);
            EXPECT_LE(r.x + r.width, 1080 + 1) << PathOf(go);
        });
    });
    // These two are meant to run under the notch and the bar, so they keep the full height of the
    // screen while the panels shrink.
    for (const char* full : {"Canvas/Backdrop", "Canvas/LoadingPanel"}) {
        const engine::Rect r = Get<engine::RectTransform>(full).WorldRect();
        EXPECT_FLOAT_EQ(r.y, 0) << full;
        EXPECT_FLOAT_EQ(r.height, 1920) << full;
    }
}

// Runs one continuous session: typing through the pad, then confirming, then the change to the
// menu. Each step depends on the state the step before it left.
TEST_F(MenuScenesTest, AFreshStartShowsTheGateWhosePadTypesAnAgeThatReachesTheMenu) {
    Open(beetle::AgeSelectSceneName);
    EXPECT_EQ(Cover().alpha, 0) << "no age stored: the gate uncovers";
    EXPECT_FALSE(Cover().catchesInput);
    EXPECT_FALSE(Get<engine::InputField>(std::string(Gate) + "AgeInput").interactable)
        << "only the pad writes in the field";
    EXPECT_FALSE(Confirm().interactable);
    auto& digits = Get<engine::Text>(std::string(Gate) + "AgeInput/Digits");
    auto& tick = Get<engine::Image>(std::string(Pad) + "KeyConfirm/Face");

    // One key press with what must hold after it: the text in the field and whether the tick can
    // be pressed.
    struct Press {
        const char* key;
        const char* typed;
        bool canConfirm;
    };
    // Each row starts from the text the row before left, so the order matters. 1 is refused and 3
    // accepted; AFaintTickCannotBePressed covers 2, which puts the lowest accepted age at 3. The
    // last row leaves 97, the age that is confirmed and stored below.
    const Press presses[] = {
        {"Key0", "", false},       // no leading zero
        {"Key1", "1", false},      // one is too young
        {"Key2", "12", true},      //
        {"Key3", "12", true},      // two digits at most
        {"KeyErase", "1", false},  //
        {"KeyErase", "", false},   //
        {"KeyErase", "", false},   // erasing nothing does nothing
        {"Key3", "3", true},       // three is old enough
        {"KeyErase", "", false},   //
        {"Key9", "9", true},       //
        {"Key0", "90", true},      //
        {"KeyErase", "9", true},   //
        {"Key7", "97", true},
    };
    // Counts presses that change nothing too, such as a leading zero or an erase on an empty
    // field: all 13 rows must click.
    int taps = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.key);
        Tap(std::string(Pad) + p.key);
        ++taps;
        EXPECT_EQ(Typed(), p.typed);
        EXPECT_EQ(digits.text, p.typed) << "the field shows what is typed";
        // The placeholder shows exactly while the field is empty, so it has to come back when the
        // last digit is erased.
        EXPECT_EQ(Object(std::string(Gate) + "AgeInput/Placeholder").activeSelf(),
                  std::string(p.typed).empty());
        EXPECT_EQ(Confirm().interactable, p.canConfirm);
        // One more frame lets the tick's look catch up with the interactable flag checked just
        // above.
        Step();
        EXPECT_EQ(tick.color.a, p.canConfirm ? 1.0f : beetle::menu::DisabledLook::OffAlpha)
            << "the tick is faint while it cannot be pressed";
    }
    EXPECT_EQ(Played("Click"), taps) << "every key clicks";
    // Typing alone stores nothing, even after several acceptable ages; the age is written when the
    // tick is pressed.
    EXPECT_FALSE(engine::Prefs::HasKey(beetle::AgeVerifier::UserAgeKey));

    Tap(std::string(Pad) + "KeyConfirm");
    EXPECT_EQ(engine::Prefs::GetInt(beetle::AgeVerifier::UserAgeKey), 97);
    EXPECT_TRUE(StepUntilScene(beetle::OpeningSceneName));
    EXPECT_NE(scene().Find(Play), nullptr);
}

TEST_F(MenuScenesTest, AFaintTickCannotBePressed) {
    Open(beetle::AgeSelectSceneName);
    // Two is the highest age the tick refuses, so this tests the edge of the rule and not just an
    // empty field.
    Tap(std::string(Pad) + "Key2");
    // Taken after the digit's own click, so that any further click can come from the tick alone.
    const int clicks = Played("Click");
    // The wait lets a scene change begun by the tap show itself before the checks run.
    TapAndSettle(std::string(Pad) + "KeyConfirm", 1.5);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::AgeSelectSceneName);
    EXPECT_FALSE(engine::Prefs::HasKey(beetle::AgeVerifier::UserAgeKey));
    EXPECT_EQ(Played("Click"), clicks) << "a key that cannot be pressed stays silent";
}

TEST_F(MenuScenesTest, AStoredAgeGoesStraightToTheMenuWithoutUncoveringTheGate) {
    // Stored before the scene opens, as the gate decides at its start whether to uncover.
    engine::Prefs::SetInt(beetle::AgeVerifier::UserAgeKey, 12);
    Open(beetle::AgeSelectSceneName, false);
    float lowest = 1;
    for (double t = 0; t < 4 && engine().ActiveSceneName() == beetle::AgeSelectSceneName;
         t += testing_support::FrameStep) {
        // Sampled before every step, so each frame of the gate is seen. The loop ends as soon as
        // the scene changes, because Cover would then find the menu's own panel, which does fade.
        lowest = std::min(lowest, Cover().alpha);
        Step();
    }
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
    // Exactly 1 is meant: even the first slight step of a fade would let the pad be glimpsed.
    EXPECT_EQ(lowest, 1) << "the pad was never shown";
}

TEST_F(MenuScenesTest, PlayReachesTheRideWithTheClockRunningAndTheLastingSoundGoesAlong) {
    engine::Prefs::SetInt("tutorialShown", 1);  // the first ride's tutorial would pause it
    // With scaled time standing still, the cover must still lift and the scene must still change,
    // so neither may depend on it. The ride must then set the scale back to 1, which is checked at
    // the end.
    engine::Time::SetTimeScale(0);              // as a menu reached from a finished ride
    Open(beetle::OpeningSceneName);
    ASSERT_TRUE(beetle::SoundManager::Instance());
    // The address is kept to show later that the same object survived, and not that a new one of
    // its kind was made.
    const beetle::SoundManager* lasting = beetle::SoundManager::Instance().get();
    Tap(Play);
    EXPECT_EQ(Played("Click"), 1);
    // The change is under way within the two frames of the tap, although the ride itself appears
    // later.
    EXPECT_TRUE(Get<beetle::LoadingPanel>("Canvas/LoadingPanel").isChangingScene());
    ASSERT_TRUE(StepUntilScene(beetle::MainSceneName));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(beetle::SoundManager::Instance().get(), lasting) << "it outlives the menu";
    // The object must live in the persistent scene, which is not torn down when the active scene
    // is replaced.
    EXPECT_NE(engine().persistentScene().Find("SoundManager"), nullptr);
}

TEST_F(MenuScenesTest, TheGearOpensTheBarOneSpacingApartAndShutsItAgain) {
    // The desktop's five items, and a phone's six with the vibration switch beside the sound's.
    struct Case {
        bool vibrates;
        // Listed in the order they stand from the gear outwards; the index is used below to work
        // out each item's place.
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {false, {"MusicToggle", "SoundToggle", "LeaderboardButton", "InfoButton", "StoreButton"}},
        {true,
         {"MusicToggle", "SoundToggle", "VibrationToggle", "LeaderboardButton", "InfoButton",
          "StoreButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vibrates ? "a platform that vibrates" : "one that does not");
        // A new engine for each case brings the sound counts back to zero and leaves no motor from
        // the case before.
        Recreate({});
        SetUpGame();
        // The motor has to be in place before the scene is opened, since the vibration switch is
        // built on platforms that have one.
        if (c.vibrates) engine::Haptics::Of(engine()).SetMotor([](engine::HapticCue) {});
        Open(beetle::OpeningSceneName);
        auto& menu = Get<beetle::SettingsMenu>("Canvas/TopLeft/Settings");
        const int count = static_cast<int>(c.names.size());
        ASSERT_EQ(menu.itemsCount(), count);
        EXPECT_EQ(scene().Find(std::string(Items) + "VibrationToggle") != nullptr, c.vibrates);
        const engine::Rect gear = Get<engine::RectTransform>(Gear).WorldRect();
        for (const char* n : c.names) {
            // Shut, each item hides under the gear.
            const engine::Rect r = Get<engine::RectTransform>(std::string(Items) + n).WorldRect();
            // With its lowest and highest corners both inside the gear, the whole upright rect is
            // inside.
            EXPECT_TRUE(gear.Contains(r.min()) && gear.Contains(r.max())) << n;
        }

        TapAndSettle(Gear, 1);
        EXPECT_TRUE(menu.isExpanded());
        EXPECT_EQ(Played("SettingsOpen"), 1);
        EXPECT_EQ(Played("Click"), 0) << "the gear sounds its own opening";
        EXPECT_FLOAT_EQ(menu.settingsBar->sizeDelta.x, beetle::SettingsMenu::ExpandedBarWidth);
        // Carries the right edge of the previous neighbour, starting with the gear, so each item
        // is checked for overlap with the one before it.
        float lastRight = gear.x + gear.width;
        for (int i = 0; i < count; ++i) {
            const std::string path = std::string(Items) + c.names[i];
            // The first item stands one spacing from the origin, the second two, and so on; with
            // the vibration switch present, the items after it move one place further out.
            EXPECT_NEAR(Object(path).transform().localPosition.x, menu.spacing * (i + 1), 0.01f);
            // Open, the items stand in a row to the right of the gear, apart and on screen.
            const engine::Rect r = Get<engine::RectTransform>(path).WorldRect();
            EXPECT_GE(r.x, lastRight) << c.names[i];
            EXPECT_LE(r.x + r.width, 1080) << c.names[i];
            lastRight = r.x + r.width;
        }
        const engine::Rect bar =
            Get<engine::RectTransform>("Canvas/TopLeft/Settings/Bar").WorldRect();
        // After the loop lastRight is the right edge of the outermost item, so the bar's fixed
        // open width must suffice for six items as well as five.
        EXPECT_GE(bar.x + bar.width, lastRight) << "the bar reaches past the last item";

        TapAndSettle(Gear, 1);
        EXPECT_FALSE(menu.isExpanded());
        EXPECT_EQ(Played("SettingsClose"), 1);
        EXPECT_FLOAT_EQ(menu.settingsBar->sizeDelta.x, 0);
        for (const char* n : c.names)
            EXPECT_EQ(Object(std::string(Items) + n).transform().localPosition.x, 0) << n;
    }
}

TEST_F(MenuScenesTest, TheVibrationSwitchShowsTheStoredChoiceAndATapStoresTheOther) {
    const std::string path = std::string(Items) + "VibrationToggle";
    // The switch is on when vibration is off, so the stored number and the switch run opposite
    // ways: a stored 0 shows it on, and a tap turns it off and stores 1. Nothing stored counts as
    // vibration wanted.
    for (const auto& [stored, silenced] : std::vector<std::pair<std::optional<int>, bool>>{
             {std::nullopt, false}, {1, false}, {0, true}}) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "nothing stored");
        Recreate({});
        SetUpGame();
        // Goes up with every cue sent to the motor, so it must stay at zero through the opening of
        // the bar and the flip of the switch.
        int felt = 0;
        engine::Haptics::Of(engine()).SetMotor([&felt](engine::HapticCue) { ++felt; });
        if (stored) engine::Prefs::SetInt(beetle::VibrationKey, *stored);
        Open(beetle::OpeningSceneName);
        EXPECT_EQ(Get<engine::Toggle>(path).isOn(), silenced);
        EXPECT_EQ(Object(path + "/Muted").activeSelf(), silenced) << "the sound switches' look";
        // Counted before the gear is tapped, so the single save expected below also shows that
        // opening the bar writes nothing.
        const int saves = store().saves;
        TapAndSettle(Gear, 1);
        TapAndSettle(path);
        EXPECT_EQ(Get<engine::Toggle>(path).isOn(), !silenced);
        EXPECT_EQ(Object(path + "/Muted").activeSelf(), !silenced);
        // The fallback of -1 keeps a missing key from passing for a stored 0.
        EXPECT_EQ(engine::Prefs::GetInt(beetle::VibrationKey, -1), silenced ? 1 : 0);
        EXPECT_EQ(store().saves, saves + 1) << "saved at once";
        EXPECT_EQ(felt, 0) << "the menu itself never vibrates";
    }
}

TEST_F(MenuScenesTest, TheMuteSwitchesShowTheStoredChoiceAndATapStoresTheOther) {
    struct Case {
        const char* item;
        const char* key;
        std::optional<int> stored;
        bool shownMuted;
    };
    // Of the values tried, 1 alone means muted; 0, 2 and nothing stored all mean sound. A tap then
    // writes 0 where it was muted and 1 where it was not, the reverse of the vibration key, where
    // 1 means on.
    const Case cases[] = {
        {"MusicToggle", "musicMuteState", std::nullopt, false},
        {"MusicToggle", "musicMuteState", 1, true},
        {"MusicToggle", "musicMuteState", 2, false},
        {"SoundToggle", "sfxMuteState", std::nullopt, false},
        {"SoundToggle", "sfxMuteState", 1, true},
        {"SoundToggle", "sfxMuteState", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " stored " +
                     (c.stored ? std::to_string(*c.stored) : "nothing"));
        Recreate({});
        SetUpGame();
        if (c.stored) engine::Prefs::SetInt(c.key, *c.stored);
        Open(beetle::OpeningSceneName);
        const bool music = std::string(c.item) == "MusicToggle";
        const std::string path = std::string(Items) + c.item;
        auto& sound = *beetle::DynamicSoundManager::Instance();
        // Asks the sound manager afresh at each call, so the same check serves before and after
        // the tap and shows that the switch governs the sound itself and not just its own look.
        auto source = [&] { return music ? sound.IsMusicMuted() : sound.IsSfxMuted(); };

        EXPECT_EQ(Get<engine::Toggle>(path).isOn(), c.shownMuted);
        EXPECT_EQ(Object(path + "/Muted").activeSelf(), c.shownMuted) << "the muted look";
        EXPECT_EQ(source(), c.shownMuted);
        const int saves = store().saves;

        TapAndSettle(Gear, 1);
        TapAndSettle(path);
        EXPECT_EQ(Get<engine::Toggle>(path).isOn(), !c.shownMuted);
        EXPECT_EQ(Object(path + "/Muted").activeSelf(), !c.shownMuted);
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.shownMuted ? 0 : 1);
        EXPECT_EQ(source(), !c.shownMuted);
        EXPECT_EQ(store().saves, saves + 1) << "a switch set is saved at once";
    }
}

TEST_F(MenuScenesTest, TheMenusMusicPlaysUnlessMutedAndTheLastingPairStartsMutedAndSavesFlips) {
    Open(beetle::OpeningSceneName);
    EXPECT_EQ(Played("MenuMusic"), 1);
    EXPECT_FALSE(beetle::DynamicSoundManager::Instance()->IsMusicMuted());

    // These two switches keep their own keys, openingMusic and sfx, apart from the bar's
    // musicMuteState and sfxMuteState. That is why they can start muted while the menu's music is
    // heard.
    auto& music = Get<engine::Toggle>("Canvas/LastingSoundSwitches/OpeningMusicSwitch");
    auto& sfx = Get<engine::Toggle>("Canvas/LastingSoundSwitches/SfxSwitch");
    EXPECT_TRUE(music.isOn()) << "muted until the player says otherwise";
    EXPECT_TRUE(sfx.isOn());
    EXPECT_TRUE(beetle::SoundManager::Instance()->GetComponent<engine::AudioSource>()->mute());
    const int saves = store().saves;
    // Set directly and not tapped. The preference can be read back at once, while the save is
    // allowed until the end of the frame, hence the step before the next flip.
    music.Set(false);
    EXPECT_EQ(engine::Prefs::GetInt("openingMusic", -1), 0);
    Step(1);
    sfx.Set(false);
    EXPECT_EQ(engine::Prefs::GetInt("sfx", -1), 0);
    Step(1);
    EXPECT_EQ(store().saves, saves + 2) << "each flip is saved by its frame's end";
    // Reads what was written to the store, not the value held in memory.
    EXPECT_EQ(store().saved.at("sfx"), engine::PrefValue(0));
    EXPECT_FALSE(beetle::SoundManager::Instance()->GetComponent<engine::AudioSource>()->mute());
}

TEST_F(MenuScenesTest, TheBarsButtonsOpenTheirDialogsAndEveryCloseControlClosesThem) {
    struct Case {
        const char* button;
        const char* popup;
        const char* close;
    };
    // Each dialog comes twice, once for each of its close controls. All six rows run in one scene,
    // so a dialog must also open properly a second time.
    const Case cases[] = {
        {"InfoButton", "InfoPopup", "CloseButton"},
        {"InfoButton", "InfoPopup", "OkButton"},
        {"StoreButton", "StorePopup", "CloseButton"},
        {"StoreButton", "StorePopup", "OkButton"},
        {"LeaderboardButton", "LeaderboardPopup", "CloseButton"},
        {"LeaderboardButton", "LeaderboardPopup", "OkButton"},
    };
    Open(beetle::OpeningSceneName);
    TapAndSettle(Gear, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " by its " + c.close);
        const std::string root = std::string("Canvas/") + c.popup;
        auto& popup = Get<beetle::Popup>(root);
        ASSERT_FALSE(popup.IsOpen());
        // The count taken here also covers the tap on the play button further down: the total may
        // rise by two, not three, so the blocked tap must be silent.
        const int clicks = Played("Click");
        TapAndSettle(std::string(Items) + c.button, 1.2);
        ASSERT_TRUE(popup.IsOpen());
        EXPECT_EQ(Get<engine::FadeGroup>(root).alpha, 1);
        EXPECT_TRUE(Object(root + "/Bar/Card/Content").activeSelf()) << "its content shows";

        // While it is open the menu beneath takes no taps.
        Tap(Play);
        EXPECT_FALSE(Get<beetle::LoadingPanel>("Canvas/LoadingPanel").isChangingScene());

        TapAndSettle(root + "/Bar/Card/" + c.close);
        EXPECT_FALSE(popup.IsOpen());
        EXPECT_EQ(Get<engine::FadeGroup>(root).alpha, 0);
        EXPECT_EQ(Played("Click"), clicks + 2) << "the opening and the closing click";
    }
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
}

TEST_F(MenuScenesTest, TheInformationTellsHowToPlayAndCreditsTheFont) {
    Open(beetle::OpeningSceneName);
    // Texts are gathered from inactive objects too, so the dialog need not be opened. The newline
    // after each keeps a phrase from being matched across two labels.
    std::string all;
    Walk(Object("Canvas/InfoPopup"), [&](GameObject& go) {
        if (const auto* t = go.GetComponent<engine::Text>()) all += t->text + "\n";
    });
    for (const char* words :
         {"Swipe left or right", "Swipe up to jump", "Left/A", "Right/D", "Up/W/Space", "diamonds",
          "clocks", "finish line", "time runs out", "DejaVu Sans", "Bitstream Vera"})
        EXPECT_NE(all.find(words), std::string::npos) << words;
    EXPECT_FALSE(Object("Canvas/InfoPopup/Bar/Card/Content").activeSelf())
        << "hidden until first shown";
}

// The program as a player starts it, driven by a script of taps on the real scenes.
TEST(MenuScript, AFirstStartTypesAnAgeAndPlaysThroughTheMenuAndTheNextStartSkipsTheGate) {
    // Shared by both runs: the data folder inside it carries the stored age from the first start
    // to the second.
    testing_support::TempFolder folder;
    // Writes the script, runs the program to its end and reads the trace back. The script is
    // replaced on each call, while the data folder is left alone.
    auto run = [&](const std::string& script) {
        folder.Write("run.txt", script);
        const int code = beetle::RunApp(
            {"--headless", "--seed", "3", "--script", (folder / "run.txt").string(), "--trace",
             (folder / "trace.jsonl").string(), "--data-dir", (folder / "data").string()});
        EXPECT_EQ(code, 0);
        // The scenes in the order they were shown.
        std::vector<std::string> scenes;
        for (nlohmann::json& frame :
             testing_support::ReadTrace((folder / "trace.jsonl").string())) {
            const std::string scene = frame["scene"];
            // Frames repeat the scene's name, so a name is added when it differs from the last
            // one: A, A, B, B, C gives A, B, C. A return to an earlier scene would be listed
            // again.
            if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        }
        return scenes;
    };
    // Each line is a time in seconds followed by an action. The pause from 1.4 to 3.6 leaves time
    // for the menu to load and uncover before its play button is tapped.
    EXPECT_EQ(run("1.0 tap Key1\n1.2 tap Key2\n1.4 tap KeyConfirm\n3.6 tap PlayButton\n6 quit\n"),
              (std::vector<std::string>{"AgeSelectScene", "OpeningScene", "MainScene"}));
    // The gate's scene still comes first in the list, since the program starts there, but with the
    // age stored it moves on without a tap.
    EXPECT_EQ(run("2 quit\n"), (std::vector<std::string>{"AgeSelectScene", "OpeningScene"}))
        << "the age was kept when the first run ended";
}

}  // namespace

namespace {

// The best score under the title comes with the first finished ride, in the player's words.
TEST_F(MenuScenesTest, TheBestScoreShowsUnderTheTitleOnceARideHasBeenFinished) {
    // What is stored before the menu opens, the system language, and the line expected under the
    // title.
    struct Case {
        int finishedGames;
        int best;
        const char* language;
        const char* shown;  // nullptr: no line
    };
    // The number of finished rides decides whether the line appears, not the score: one finished
    // ride with a best of 0 still shows a line, while no finished ride shows none.
    for (const Case c :
         {Case{0, 0, "English", nullptr}, Case{1, 145038, "English", "Best score: 145038"},
          Case{3, 145038, "Turkish", "En iyi skor: 145038"},
          Case{1, 0, "English", "Best score: 0"}}) {
        engine::EngineSetup setup;
        // The language is part of the device the engine is made with, so it is set before
        // Recreate.
        setup.device.systemLanguage = c.language;
        Recreate(std::move(setup));
        SetUpGame();
        engine::Prefs::SetInt("userAge", 30);
        // A zero is not written, so those cases run with the key absent, as on a first start.
        if (c.finishedGames) engine::Prefs::SetInt("gameFinishCount", c.finishedGames);
        if (c.best) engine::Prefs::SetInt("bestScore", c.best);
        Open(beetle::OpeningSceneName);
        const GameObject* line = scene().Find("Canvas/Top/BestScore");
        if (!c.shown) {
            EXPECT_EQ(line, nullptr) << "before any ride is finished";
            // With no line there is nothing to place, so the position checks are skipped for this
            // case.
            continue;
        }
        ASSERT_NE(line, nullptr) << c.shown;
        EXPECT_EQ(line->GetComponent<engine::Text>()->text, c.shown);
        // Between the title's car and the play button, clear of both.
        const float y = line->GetComponent<engine::RectTransform>()->WorldRect().center().y;
        // A rect's y is its lower edge, so the line's middle must lie below the car's bottom. The
        // next check puts the line's own bottom above the play button's top.
        EXPECT_LT(y, Get<engine::RectTransform>("Canvas/Top/TitleCar").WorldRect().y);
        EXPECT_GT(line->GetComponent<engine::RectTransform>()->WorldRect().y,
                  Get<engine::RectTransform>(Play).WorldRect().y +
                      Get<engine::RectTransform>(Play).WorldRect().height);
    }
}

}  // namespace

namespace {

// The information card says what each thing on the road does, and its credits sit at its foot.
TEST_F(MenuScenesTest, TheInformationCardExplainsThePickUpsTheCrashAndTheJumpAndEndsOnCredits) {
    Open(beetle::OpeningSceneName);
    const std::string content = "Canvas/InfoPopup/Bar/Card/Content/";
    struct Case {
        const char* row;
        const char* says;
    };
    for (const Case c : {Case{"Diamonds", "multiplier"}, Case{"Clocks", "5 seconds"},
                         Case{"Crash", "crawl"}, Case{"Jump", "jump over"}})
        EXPECT_NE(Get<engine::Text>(content + c.row).text.find(c.says), std::string::npos) << c.row;
    const auto& credits = Get<engine::Text>(content + "Credits");
    EXPECT_NE(credits.text.find("DejaVu"), std::string::npos);
    EXPECT_NE(credits.text.find("Bitstream Vera"), std::string::npos);
    // Below every other part of the card, the OK button too, and still on the card.
    const engine::Rect foot = Get<engine::RectTransform>(content + "Credits").WorldRect();
    const engine::Rect card = Get<engine::RectTransform>("Canvas/InfoPopup/Bar/Card").WorldRect();
    // With y growing upwards, this keeps the lower edge of the credits from hanging out under the
    // card.
    EXPECT_GE(foot.y, card.y);
    // Goes through everything beside the credits in the content: the bottom of each part must be
    // at or above the credits' top. The credits themselves and parts without a rect are passed
    // over.
    for (const engine::Transform* part :
         Object(content + "Credits").transform().parent()->children()) {
        const auto* r = part->gameObject().GetComponent<engine::RectTransform>();
        if (part->gameObject().name == "Credits" || !r) continue;
        EXPECT_GE(r->WorldRect().y, foot.y + foot.height) << part->gameObject().name;
    }
    // The OK button hangs from the card and not from the content, so the loop above does not reach
    // it.
    EXPECT_GE(Get<engine::RectTransform>("Canvas/InfoPopup/Bar/Card/OkButton").WorldRect().y,
              foot.y + foot.height);
}

}  // namespace
