// The menu's settings bar: items found in child order and put under the gear, each press
// opening or shutting the bar with its items, gear and sound, on real time, with a press in
// the middle of an animation starting from where everything stands.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/settings_menu.h"
#include "scenes/settings_menu_item.h"
#include "support/engine_fixture.h"

namespace {

using beetle::SettingsMenu;
using beetle::SettingsMenuItem;
using engine::Ease;
using engine::Vec2;
using engine::Vec3;

// Lays out a small settings menu, presses its gear through ToggleMenu and compares item positions,
// bar width, gear angle and recorded sounds at chosen moments. Authoring holds what a test may
// vary; Build turns it into objects and runs the first frame, after which StepSeconds moves the
// animations on. An item's index here is also its index in AuthoredItemPositions, in the items
// vector and among the container's children. A test that builds more than once calls Recreate,
// clears items and only then builds again.
constexpr std::array<const char*, 3> ItemNames{"MusicToggle", "SoundToggle", "InfoButton"};
// Where the scene leaves the items before the bar tidies them: off the gear, at some depth.
constexpr std::array<Vec3, 3> AuthoredItemPositions{Vec3{40, 6, 1}, Vec3{-75, 12, 2},
                                                    Vec3{310, -3, 0.5f}};

// The linear eases and equal durations make halfway values easy to work out: a bar opening from
// 120 to 450 stands at 285 after 0.25 s.
struct Authoring {
    float spacing = 100;
    float expandDuration = 0.5f;
    float collapseDuration = 0.5f;
    float rotationDuration = 0.5f;
    Ease expandEase = Ease::Linear;
    Ease collapseEase = Ease::Linear;
    Ease rotationEase = Ease::Linear;
    Vec2 barSize{120, 90};
    float gearAngle = 0;
    // When false, no effect source is made either and effects stays null.
    bool soundManager = true;
};

class SettingsMenuTest : public testing_support::EngineTest {
  protected:
    // Ends the engine while this class's members still exist; left to the base class, it would go
    // after them.
    ~SettingsMenuTest() override { engine_.reset(); }

    // The menu as the scene lays it out: the gear (child 0) with its icon, the item container
    // (child 1) with three items, the bar (child 2), on a canvas; and the scene's sound
    // manager with its effect source.
    void Build(const Authoring& a = {}) {
        // The objects and their fields are all set up before EndBuild, so the first frame at the
        // end of Build finds the menu complete.
        engine().BeginBuild();
        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& root = Make("Settings", &canvas.transform());
        root.AddComponent<engine::RectTransform>();

        engine::GameObject& gear = Make("Gear", &root.transform());
        gear.AddComponent<engine::RectTransform>();
        engine::GameObject& icon = Make("GearIcon", &gear.transform());
        icon.AddComponent<engine::RectTransform>();
        icon.transform().SetLocalEulerAngles({0, 0, a.gearAngle});
        gearIcon = &icon.transform();

        engine::GameObject& container = Make("Items", &root.transform());
        container.AddComponent<engine::RectTransform>();
        for (std::size_t i = 0; i < ItemNames.size(); ++i) {
            engine::GameObject& item = Make(ItemNames[i], &container.transform());
            item.AddComponent<engine::RectTransform>();
            item.AddComponent<engine::Image>();
            // Added after the Image, which this component looks up on its own object.
            item.AddComponent<SettingsMenuItem>();
            item.transform().localPosition = AuthoredItemPositions[i];
            // Appends, so a second Build without items.clear() would leave the old engine's
            // pointers at indices 0 to 2.
            items.push_back(&item.transform());
        }

        engine::GameObject& barObject = Make("Bar", &root.transform());
        bar = &barObject.AddComponent<engine::RectTransform>();
        bar->sizeDelta = a.barSize;

        if (a.soundManager) {
            engine::GameObject& sound = Make("Sound");
            auto& manager = sound.AddComponent<beetle::DynamicSoundManager>();
            effects = &sound.AddComponent<engine::AudioSource>();
            manager.effectSource = effects;
        }

        menu = &root.AddComponent<SettingsMenu>();
        menu->spacing = a.spacing;
        menu->expandDuration = a.expandDuration;
        menu->collapseDuration = a.collapseDuration;
        menu->rotationDuration = a.rotationDuration;
        menu->expandEase = a.expandEase;
        menu->collapseEase = a.collapseEase;
        menu->rotationEase = a.rotationEase;
        menu->settingsBar = bar;
        menu->gearIcon = gearIcon;
        menu->openSound = Clip("SettingsOpen");
        menu->closeSound = Clip("SettingsClose");
        engine().EndBuild();
        // The menu collects its items and moves them under the gear in this frame; tests start
        // from that state.
        Step(1);
    }

    // Presses the gear and lets everything come to rest.
    void PressAndSettle() {
        // 1.5 s is three times the default 0.5 s durations, so nothing is still moving afterwards.
        menu->ToggleMenu();
        StepSeconds(1.5);
    }

    static std::shared_ptr<const engine::AudioClip> Clip(std::string name) {
        auto clip = std::make_shared<engine::AudioClip>();
        // The recorder's events carry this name, and Played counts by it.
        clip->name = std::move(name);
        clip->length = 0.3f;
        return clip;
    }

    int Played(const std::string& clip) {
        // Counts the starts recorded so far, not the voices now sounding, so the totals grow from
        // press to press.
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, clip);
    }
    float ItemX(int i) const { return items[static_cast<std::size_t>(i)]->localPosition.x; }
    float BarWidth() const { return bar->size().x; }
    float BarHeight() const { return bar->size().y; }
    // How far the gear has turned from its rest, 0 to 180 degrees.
    float GearAngle() const {
        // The angle between two rotations has no sign: it cannot tell which way the gear turned,
        // nor about which axis. ExpectGearFacesThePlayer covers the axis.
        return engine::Quat::Angle(gearIcon->localRotation, engine::Quat::Identity());
    }
    // The gear turns in the screen's plane: its face keeps looking at the player.
    void ExpectGearFacesThePlayer() const {
        // A turn about z leaves the forward axis at (0, 0, 1). A half turn about x or y would also
        // measure 180 degrees in GearAngle, but would send this axis to (0, 0, -1).
        const Vec3 face = gearIcon->localRotation * Vec3{0, 0, 1};
        EXPECT_NEAR(face.x, 0, 1e-5f);
        EXPECT_NEAR(face.y, 0, 1e-5f);
        EXPECT_NEAR(face.z, 1, 1e-5f);
    }

    SettingsMenu* menu = nullptr;
    engine::RectTransform* bar = nullptr;
    engine::Transform* gearIcon = nullptr;
    engine::AudioSource* effects = nullptr;
    std::vector<engine::Transform*> items;
};

TEST_F(SettingsMenuTest, StartFindsTheItemsInChildOrderAndPutsThemUnderTheGear) {
    Authoring a;
    // A tilt other than zero, so a start that straightened the gear would be noticed.
    a.gearAngle = 30;
    Build(a);

    ASSERT_EQ(menu->itemsCount(), 3);
    ASSERT_EQ(menu->menuItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ItemNames[static_cast<std::size_t>(i)]);
        EXPECT_EQ(menu->menuItems()[static_cast<std::size_t>(i)]->name(),
                  ItemNames[static_cast<std::size_t>(i)]);
        // Only x is cleared: the first item goes from (40, 6, 1) to (0, 6, 1).
        const Vec3 authored = AuthoredItemPositions[static_cast<std::size_t>(i)];
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->localPosition,
                  (Vec3{0, authored.y, authored.z}));
    }
    EXPECT_FALSE(menu->isExpanded());
    // The bar and the gear stay as authored until the first press; nothing sounds.
    EXPECT_EQ(bar->sizeDelta, (Vec2{120, 90}));
    EXPECT_NEAR(GearAngle(), 30, 1e-3f);
    EXPECT_EQ(Played("SettingsOpen") + Played("SettingsClose"), 0);
}

TEST_F(SettingsMenuTest, ResetPositionsPutsEveryItemBackAtZeroKeepingTheOtherCoordinates) {
    Build();
    // Opened first, so the items stand at 100, 200 and 300 and the reset has something to undo.
    PressAndSettle();
    menu->ResetPositions();
    for (int i = 0; i < 3; ++i) {
        const Vec3 authored = AuthoredItemPositions[static_cast<std::size_t>(i)];
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->localPosition,
                  (Vec3{0, authored.y, authored.z}));
    }
}

// Three items with spacing 100, one press after another, each let come to rest.
TEST_F(SettingsMenuTest, EachPressFlipsBetweenOpenAndShut) {
    // What holds at rest after this many presses; opens and closes are totals since the start, not
    // per press.
    struct AfterPress {
        int presses;
        bool expanded;
        std::array<float, 3> itemX;
        float barWidth;
        float gearAngle;
        int opens;
        int closes;
    };
    const AfterPress table[] = {
        {1, true, {100, 200, 300}, 450, 180, 1, 0},
        {2, false, {0, 0, 0}, 0, 0, 1, 1},
        {3, true, {100, 200, 300}, 450, 180, 2, 1},
        {4, false, {0, 0, 0}, 0, 0, 2, 2},
    };
    // Built once, outside the loop, because each row continues from the state the row before it
    // left.
    Build();
    for (const AfterPress& c : table) {
        SCOPED_TRACE("after press " + std::to_string(c.presses));
        PressAndSettle();
        EXPECT_EQ(menu->isExpanded(), c.expanded);
        // Compared exactly: an animation has to finish on its target, not merely near it, or
        // errors could build up over repeated presses.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ItemX(i), c.itemX[static_cast<std::size_t>(i)]) << "item " << i;
        EXPECT_EQ(BarWidth(), c.barWidth);
        EXPECT_EQ(BarHeight(), 90) << "the bar keeps its height";
        EXPECT_NEAR(GearAngle(), c.gearAngle, 1e-3f);
        ExpectGearFacesThePlayer();
        EXPECT_EQ(Played("SettingsOpen"), c.opens);
        EXPECT_EQ(Played("SettingsClose"), c.closes);
    }
}

TEST_F(SettingsMenuTest, OpenItemsStandOneSpacingApartFromTheGear) {
    struct Case {
        float spacing;
        std::array<float, 3> itemX;
    };
    // Item i rests at spacing times i + 1, so 37.5 gives 37.5, 75 and 112.5. The sign sets the
    // side, and zero leaves the items under the gear.
    const Case table[] = {
        {100, {100, 200, 300}},
        {37.5f, {37.5f, 75, 112.5f}},
        {-80, {-80, -160, -240}},  // a bar that opens to the left
        {0, {0, 0, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE("spacing " + std::to_string(c.spacing));
        Recreate({});
        // The pointers belong to the engine that Recreate has just replaced.
        items.clear();
        Authoring a;
        a.spacing = c.spacing;
        Build(a);
        PressAndSettle();
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(ItemX(i), c.itemX[static_cast<std::size_t>(i)]) << "item " << i;
    }
}

TEST_F(SettingsMenuTest, BarWidthIsExactWhateverItsAuthoredWidth) {
    // 0 and 450 already equal the shut and the open width, so one of the two animations has no
    // distance to cover on the first press; 1000 has to shrink to open.
    for (const float authored : {0.0f, 120.0f, 450.0f, 1000.0f}) {
        SCOPED_TRACE("authored width " + std::to_string(authored));
        Recreate({});
        items.clear();
        Authoring a;
        a.barSize = {authored, 64};
        Build(a);
        PressAndSettle();
        EXPECT_EQ(BarWidth(), SettingsMenu::ExpandedBarWidth);
        EXPECT_EQ(BarHeight(), 64);
        PressAndSettle();
        EXPECT_EQ(BarWidth(), SettingsMenu::CollapsedBarWidth);
        EXPECT_EQ(BarHeight(), 64);
    }
}

// A menu reached from a finished ride has its game time stopped.
TEST_F(SettingsMenuTest, AnimatesInRealTimeWhileGameTimeStands) {
    Build();
    // Stopped only after Build, so the menu has already started when game time stands still.
    engine::Time::SetTimeScale(0);

    menu->ToggleMenu();
    // Half of the 0.5 s opening: the first item is at 50 of 100, the bar at 120 + 330 / 2 = 285
    // and the gear at 90 of 180 degrees.
    StepSeconds(0.25);
    EXPECT_NEAR(ItemX(0), 50, 0.01f) << "halfway through the opening";
    EXPECT_NEAR(BarWidth(), 285, 0.05f);
    EXPECT_NEAR(GearAngle(), 90, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(ItemX(2), 300);
    EXPECT_EQ(BarWidth(), 450);
    EXPECT_NEAR(GearAngle(), 180, 1e-3f);

    menu->ToggleMenu();
    // The closing starts from the open width of 450 and not the authored 120, so its halfway point
    // is 225 where the opening's was 285.
    StepSeconds(0.25);
    EXPECT_NEAR(ItemX(0), 50, 0.01f) << "halfway through the closing";
    EXPECT_NEAR(BarWidth(), 225, 0.05f);
    EXPECT_NEAR(GearAngle(), 90, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(ItemX(2), 0);
    EXPECT_EQ(BarWidth(), 0);
    EXPECT_NEAR(GearAngle(), 0, 1e-3f);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the bar leaves the game's time alone";
}

// Items and bar follow the opening's or the closing's duration and ease; the gear its own.
TEST_F(SettingsMenuTest, EachAnimationFollowsItsOwnDurationAndEase) {
    // The three durations differ, so an animation that used another's setting would miss the
    // values below.
    Authoring a;
    a.expandDuration = 0.5f;
    a.expandEase = Ease::InQuad;
    a.collapseDuration = 0.3f;
    a.collapseEase = Ease::OutCubic;
    a.rotationDuration = 1.0f;
    a.rotationEase = Ease::Linear;
    Build(a);

    menu->ToggleMenu();
    StepSeconds(0.25);
    // Half of the expand time. InQuad gives 0.5 squared, 0.25, so the first item is at 25, the
    // third at 75 and the bar at 202.5.
    const float opened = engine::Evaluate(Ease::InQuad, 0.5f);
    EXPECT_NEAR(ItemX(0), 100 * opened, 0.05f);
    EXPECT_NEAR(ItemX(2), 300 * opened, 0.05f);
    EXPECT_NEAR(BarWidth(), 120 + 330 * opened, 0.05f);
    // The gear has used a quarter of its own 1 s, linearly: 45 of 180 degrees.
    EXPECT_NEAR(GearAngle(), 45, 0.05f);
    StepSeconds(0.25);
    EXPECT_EQ(ItemX(2), 300) << "the items are out";
    EXPECT_NEAR(GearAngle(), 90, 0.05f) << "while the gear is still turning";
    StepSeconds(0.5);
    EXPECT_NEAR(GearAngle(), 180, 1e-3f);

    menu->ToggleMenu();
    StepSeconds(0.15);
    // Half of the 0.3 s closing. OutCubic gives 1 - 0.5 cubed, 0.875, which leaves an eighth of
    // the way: the second item at 25 and the bar at 56.25.
    const float closed = engine::Evaluate(Ease::OutCubic, 0.5f);
    EXPECT_NEAR(ItemX(1), 200 * (1 - closed), 0.05f);
    EXPECT_NEAR(BarWidth(), 450 * (1 - closed), 0.05f);
    // 0.15 s of the gear's 1 s takes 27 degrees off the 180.
    EXPECT_NEAR(GearAngle(), 180 - 27, 0.05f);
    StepSeconds(0.15);
    EXPECT_EQ(ItemX(1), 0);
    EXPECT_EQ(BarWidth(), 0);
    // The gear still has 0.7 s to turn after the items and the bar are in.
    StepSeconds(1);
    EXPECT_NEAR(GearAngle(), 0, 1e-3f);
    ExpectGearFacesThePlayer();
}

// A slow opening and a quick closing: the closing starts from where the opening got to, and
// the opening, stopped, does not pull the items out again once the closing is over.
TEST_F(SettingsMenuTest, PressDuringAnAnimationStartsFromWhereEverythingStands) {
    Authoring a;
    a.expandDuration = 1.0f;
    a.collapseDuration = 0.2f;
    a.rotationDuration = 1.0f;
    Build(a);

    menu->ToggleMenu();
    StepSeconds(0.5);
    ASSERT_NEAR(ItemX(0), 50, 0.01f);
    ASSERT_NEAR(BarWidth(), 285, 0.05f);
    ASSERT_NEAR(GearAngle(), 90, 0.05f);

    menu->ToggleMenu();
    // The state flips with the press itself, not when the animation ends, so the next press always
    // knows which way to go.
    EXPECT_FALSE(menu->isExpanded());
    // Half of the 0.2 s closing, measured from where the opening was cut off: the first item goes
    // from 50 to 25, the third from 150 to 75 and the bar from 285 to 142.5. The gear spends its
    // full 1 s on the remaining 90 degrees, so a tenth of it takes off 9.
    StepSeconds(0.1);
    EXPECT_NEAR(ItemX(0), 25, 0.01f);
    EXPECT_NEAR(ItemX(2), 75, 0.02f);
    EXPECT_NEAR(BarWidth(), 142.5f, 0.05f);
    EXPECT_NEAR(GearAngle(), 81, 0.05f) << "the gear turns back from where it stood";

    // The interrupted opening had 0.5 s left to run. Waiting past that shows whether it was really
    // stopped, since otherwise it would carry the items back out after the closing.
    StepSeconds(1.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ItemX(i), 0) << "item " << i;
    EXPECT_EQ(BarWidth(), 0);
    EXPECT_NEAR(GearAngle(), 0, 1e-3f);

    // Shut again in the middle of the next opening, then opened once more: it ends open.
    menu->ToggleMenu();
    // Half an opening, then half a closing, then a full opening: each press has to replace the
    // animations of the one before.
    StepSeconds(0.5);
    menu->ToggleMenu();
    StepSeconds(0.1);
    menu->ToggleMenu();
    StepSeconds(1.5);
    EXPECT_TRUE(menu->isExpanded());
    EXPECT_EQ(ItemX(2), 300);
    EXPECT_EQ(BarWidth(), 450);
    EXPECT_NEAR(GearAngle(), 180, 1e-3f);
    // Five presses in all, starting with an opening: three opens and two closes, with interrupted
    // animations counted too.
    EXPECT_EQ(Played("SettingsOpen"), 3);
    EXPECT_EQ(Played("SettingsClose"), 2);
}

TEST_F(SettingsMenuTest, SoundsPlayOnceOnTheSceneEffectSource) {
    Build();
    // The mute flag also serves as a mark: a start recorded with it set shows that the sound went
    // through this source.
    effects->SetMute(true);  // the player's effects switch: the press still plays, unheard
    menu->ToggleMenu();
    Step(1);
    const auto& events = engine().audio().recorder()->events();
    // Asserted before the loop, which would check nothing and pass if no such event had been
    // recorded.
    ASSERT_EQ(Played("SettingsOpen"), 1) << engine().audio().recorder()->Transcript();
    for (const engine::MixerEvent& e : events) {
        if (e.kind == engine::MixerEvent::Kind::Start && e.clip == "SettingsOpen") {
            EXPECT_TRUE(e.params.mute) << "played on the muted effect source";
        }
    }
    EXPECT_EQ(Played("SettingsClose"), 0);
}

TEST_F(SettingsMenuTest, ABarWithoutItsSoundsIsNamedByTheScenesCheck) {
    struct Case {
        const char* name;
        bool soundManager;
        bool clips;
        // The fields the check should report, in the order it reports them, since the vectors are
        // compared element by element.
        std::vector<std::string> fields;
    };
    const Case table[] = {
        {"no sound manager in the scene", false, true, {"DynamicSoundManager::Instance()"}},
        {"no clips set", true, false, {"openSound", "closeSound"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Recreate({});
        items.clear();
        Authoring a;
        a.soundManager = c.soundManager;
        Build(a);
        if (!c.clips) {
            // Cleared after Build, which sets both clips; the check reads the fields as they are
            // when it is called.
            menu->openSound = nullptr;
            menu->closeSound = nullptr;
        }
        std::vector<std::string> named;
        for (const engine::AuthoringProblem& p : engine().CheckAuthoring(scene())) {
            // The problem is reported on the object holding the menu, by its path from the canvas
            // down.
            EXPECT_EQ(p.path, "Canvas/Settings");
            named.push_back(p.field);
        }
        EXPECT_EQ(named, c.fields);
    }
}

TEST_F(SettingsMenuTest, ItemFindsItsImageWhenCreated) {
    Build();
    for (const engine::Transform* item : items) {
        SCOPED_TRACE(item->gameObject().name);
        const auto* component = item->gameObject().GetComponent<SettingsMenuItem>();
        ASSERT_NE(component, nullptr);
        // Compares addresses: the item must hold the very Image on its own object, not that of a
        // neighbour.
        EXPECT_EQ(component->img.get(), item->gameObject().GetComponent<engine::Image>());
    }
}

}  // namespace
