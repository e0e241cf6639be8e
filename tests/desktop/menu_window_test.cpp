// The age gate and the menu as a player sees them in the desktop window: rendered by the GLES2
// device under a real (or virtual) display, read back and checked where the question, the
// pad's keys, the open settings bar, the play button and the cover's filling slider must show.
// BEETLE_KEEP_SCREENSHOTS=FOLDER keeps the three moments as PNGs. Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/render/png_writer.h"
#include "platform/store/file_store.h"
#include "platform/ui/rect_transform.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/settings_menu.h"
#include "scenes/sound_manager.h"
#endif

namespace {

using desktop_testing::Area;
using desktop_testing::Count;
using desktop_testing::HasDisplay;
using desktop_testing::White;

using engine::Pixmap;
using engine::Rect;
using engine::Rgba;

bool ButtonGreen(Rgba c) {
    return c.g > 140 && c.g > c.r + 40 && c.g > c.b + 30;
}
bool DeepBlue(Rgba c) {
    return c.b > 60 && c.b > c.r + 30 && c.r < 90 && c.g < 110;
}

// One moment of a run: what it showed and where the named objects stood on screen.
struct MenuMoment {
    Pixmap pixels;
    std::string scene;
    std::map<std::string, Rect> rects;
};

// What a run does: taps at the centre of an object at a frame, and moments to keep.
struct Plan {
    std::map<long, std::string> taps;  // frame -> object path in the active scene
    std::map<long, std::vector<std::string>> keep;
    long frames = 0;
    bool ageStored = false;
};

class MenuWindow : public desktop_testing::WindowTest {
  protected:
    MenuWindow() : WindowTest("beetle-menu-") {}
    void TearDown() override { WindowTest::TearDown(); }

#if BEETLE_DESKTOP
    // Starts the game as a player does, at the age gate, in a 540x960 window.
    std::map<long, MenuMoment> Run(const Plan& plan) {
        if (plan.ageStored) {
            engine::FileStore store(folder);
            store.SetInt("userAge", 30);
            EXPECT_TRUE(store.Save());
        }
        std::map<long, MenuMoment> kept;
        engine::HeadlessOptions run = GameRun(plan.frames, 5, beetle::AgeSelectSceneName);
        desktop_testing::Taps taps(plan.taps);
        long frame = 0;
        run.beforeFrame = [&](engine::Engine& e) {
            taps.Before(e, frame + 1);
            return engine::HeadlessControl::Continue();
        };
        engine::DesktopOptions desk = Window(540, 960, false);
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            ++frame;
            const auto wanted = plan.keep.find(frame);
            if (wanted == plan.keep.end()) return;
            MenuMoment m;
            m.pixels = read();
            m.scene = e.ActiveSceneName();
            for (const std::string& path : wanted->second)
                if (engine::GameObject* go = e.activeScene().Find(path))
                    m.rects[path] = go->GetComponent<engine::RectTransform>()->WorldRect();
            kept[frame] = std::move(m);
        };
        code = engine::RunDesktop(run, desk);
        return kept;
    }
#endif

    int code = -1;
};

TEST_F(MenuWindow, AFirstStartShowsTheQuestionAndAPadWhoseKeysTypeTheAge) {
#if BEETLE_DESKTOP
    const std::string pad = "Canvas/Middle/PadPanel/Pad/";
    Plan plan;
    plan.taps = {{70, pad + "Key1"}, {80, pad + "Key2"}};
    const std::vector<std::string> parts{"Canvas/Top/Title", "Canvas/Middle/PadPanel/AgeInput",
                                         pad + "Key5", pad + "KeyConfirm"};
    plan.keep = {{60, parts}, {130, parts}};
    plan.frames = 130;
    const std::map<long, MenuMoment> shots = Run(plan);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shots.size(), 2u);
    for (const auto& [frame, m] : shots) {
        EXPECT_EQ(m.scene, "AgeSelectScene");
        ASSERT_EQ(m.pixels.width(), 540);
        ASSERT_EQ(m.pixels.height(), 960);
        // White lettering on the blue sky.
        const Rect title = m.rects.at("Canvas/Top/Title");
        EXPECT_GT(Count(m.pixels, title, White), Area(title) / 12) << frame;
        // The keys are light faces with dark digits on them.
        const Rect key = m.rects.at(pad + "Key5");
        EXPECT_GT(Count(m.pixels, key, [](Rgba c) { return c.r > 200 && c.g > 200; }),
                  Area(key) / 2);
        EXPECT_GT(Count(m.pixels, key, [](Rgba c) { return c.r < 90 && c.g < 90; }),
                  Area(key) / 30);
    }
    // Typing fills the field with dark digits and lights the tick.
    const Rect outline = shots.at(60).rects.at("Canvas/Middle/PadPanel/AgeInput");
    const Rect field{outline.x + 12, outline.y + 12, outline.width - 24, outline.height - 24};
    const auto dark = [](Rgba c) { return c.r < 80 && c.g < 80 && c.b < 110; };
    EXPECT_LT(Count(shots.at(60).pixels, field, dark), Area(field) / 100) << "empty at first";
    EXPECT_GT(Count(shots.at(130).pixels, field, dark), Area(field) / 15) << "12 typed";
    const Rect tick = shots.at(60).rects.at(pad + "KeyConfirm");
    EXPECT_GT(Count(shots.at(130).pixels, tick, ButtonGreen),
              2 * Count(shots.at(60).pixels, tick, ButtonGreen))
        << "faint until an age can be confirmed";
    Keep(shots.at(130).pixels, "age_gate");
#endif
}

TEST_F(MenuWindow, AReturningPlayerReachesTheMenuWhereTheGearOpensTheSettingsBar) {
#if BEETLE_DESKTOP
    const std::string items = "Canvas/TopLeft/Settings/Items/";
    Plan plan;
    plan.ageStored = true;
    // The gate's cover fades in nothing, the menu arrives after the load, then the gear.
    plan.taps = {{150, "Canvas/TopLeft/Settings/GearButton"}};
    const std::vector<std::string> parts{
        "Canvas/Top/Title",    "Canvas/Middle/PlayButton", "Canvas/TopLeft/Settings/Bar",
        items + "MusicToggle", items + "SoundToggle",      items + "LeaderboardButton",
        items + "InfoButton",  items + "StoreButton"};
    plan.keep = {{200, parts}};
    plan.frames = 200;
    const std::map<long, MenuMoment> shots = Run(plan);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shots.size(), 1u);
    const MenuMoment& m = shots.at(200);
    ASSERT_EQ(m.scene, "OpeningScene");
    const Rect title = m.rects.at("Canvas/Top/Title");
    EXPECT_GT(Count(m.pixels, title, White), Area(title) / 12) << "the title's lettering";
    const Rect play = m.rects.at("Canvas/Middle/PlayButton");
    EXPECT_GT(Count(m.pixels, play, ButtonGreen), Area(play) / 3) << "the green play button";
    EXPECT_GT(Count(m.pixels, play, White), Area(play) / 15) << "its label and triangle";
    // The bar stands open with its five round buttons in a row, each with its icon.
    const Rect bar = m.rects.at("Canvas/TopLeft/Settings/Bar");
    EXPECT_GT(bar.width, 400);
    for (const char* item :
         {"MusicToggle", "SoundToggle", "LeaderboardButton", "InfoButton", "StoreButton"}) {
        const Rect r = m.rects.at(items + item);
        EXPECT_LE(r.x + r.width, 540) << item;
        const int light = Count(m.pixels, r, [](Rgba c) { return c.r > 200 && c.b > 200; });
        const int coloured = Count(m.pixels, r, [](Rgba c) {
            return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90;
        });
        EXPECT_GT(light, Area(r) / 5) << item << ": its round face";
        EXPECT_GT(coloured, Area(r) / 25) << item << ": its icon";
    }
    Keep(m.pixels, "menu_settings");
#endif
}

TEST_F(MenuWindow, PlayCoversTheMenuWhileTheSliderFills) {
#if BEETLE_DESKTOP
    Plan plan;
    plan.ageStored = true;
    plan.taps = {{150, "Canvas/Middle/PlayButton"}};
    // The cover fades in over 0.7 s, then the slider fills over 0.3 s.
    const std::vector<std::string> parts{"Canvas/LoadingPanel/SafeArea/Slider"};
    plan.keep = {{205, parts}};
    plan.frames = 205;
    const std::map<long, MenuMoment> shots = Run(plan);
    ASSERT_EQ(code, 0);
    const MenuMoment& m = shots.at(205);
    ASSERT_EQ(m.scene, "OpeningScene") << "still loading the ride";
    EXPECT_GT(Count(m.pixels, {0, 0, 540, 960}, DeepBlue), 540 * 960 * 3 / 4)
        << "the cover hides the menu";
    const Rect slider = m.rects.at("Canvas/LoadingPanel/SafeArea/Slider");
    const Rect left{slider.x + slider.width * 0.1f, slider.y + 8, slider.width * 0.15f,
                    slider.height - 16};
    const Rect right{slider.x + slider.width * 0.8f, slider.y + 8, slider.width * 0.12f,
                     slider.height - 16};
    const auto fill = [](Rgba c) { return c.g > 180 && c.b < 150; };
    EXPECT_GT(Count(m.pixels, left, fill), Area(left) / 2) << "filled from the left";
    EXPECT_LT(Count(m.pixels, right, fill), Area(right) / 10) << "not full yet";
    Keep(m.pixels, "loading");
#endif
}

}  // namespace
