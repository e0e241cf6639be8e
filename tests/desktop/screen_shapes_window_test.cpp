// The game on the shapes of screen players have: a tall phone, a tablet and a landscape
// window. Each is filled edge to edge (no black band), the ride shows the car and all four
// ways whole, the menu its controls inside the screen, and a window that is resized (a phone
// turned) is laid out afresh in the very next frame it shows. BEETLE_KEEP_SCREENSHOTS=FOLDER
// keeps the frames. Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "content/ride_layout.h"
#include "platform/backend/common/letterbox.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/store/file_store.h"
#include "platform/ui/rect_transform.h"
#include "ride/beetle_controller.h"
#include "support/ride_store.h"
#endif

namespace {

using desktop_testing::Area;
using desktop_testing::Count;
using desktop_testing::Saturation;

using engine::Pixmap;
using engine::Rect;
using engine::Rgba;
using engine::Vec2;

struct Shape {
    int width, height;
    const char* name;
    Vec2 screen;  // the game's screen in it
};
constexpr Shape Shapes[] = {
    {1179, 2556, "tall_phone", {1179, 2556}},  // 9:19.5, all of it
    {1536, 2048, "tablet", {1536, 2048}},      // 3:4, all of it
    {1600, 900, "landscape", {675, 900}},      // a 3:4 column, the scenery around it
};

bool PlainBlack(Rgba c) {
    return std::max({c.r, c.g, c.b}) <= 12;
}

// The longest run of rows (or of columns) of which nearly every pixel is plain black: a bar.
int LongestBlackBand(const Pixmap& p, bool rows) {
    const int lines = rows ? p.height() : p.width(), along = rows ? p.width() : p.height();
    int longest = 0, run = 0;
    for (int i = 0; i < lines; ++i) {
        int black = 0;
        for (int j = 0; j < along; ++j)
            if (PlainBlack(rows ? p.At(j, i) : p.At(i, j))) ++black;
        run = black * 100 >= along * 99 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

void ExpectFilled(const Pixmap& p, const std::string& what) {
    EXPECT_LE(LongestBlackBand(p, true), p.height() * 2 / 100) << what << ": a black band across";
    EXPECT_LE(LongestBlackBand(p, false), p.width() * 2 / 100) << what << ": a black band down";
}

bool Inside(Vec2 point, Vec2 screen) {
    return point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
}

bool Inside(Rect r, Vec2 screen) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
}

// Screen pixels into the read-back of the whole window, which holds the screen at `offset`.
Rect OnWindow(Rect r, Vec2 offset) {
    return {r.x + offset.x, r.y + offset.y, r.width, r.height};
}

// One frame as the window showed it, with what the game had laid out for it.
struct ShapeMoment {
    Pixmap pixels;
    Vec2 screen;  // the game's screen, in pixels
    Vec2 offset;  // where it lies in the window (the column of a landscape one)
    // The ride: the car's box and each way's near end beside the car and far end where
    // traffic appears, as the camera projects them; the countdown panel.
    Rect car;
    std::vector<Vec2> wayEnds;
    Rect countdown;
    // The menu: the play button and the settings gear.
    Rect play, gear;
};

// The game's screen is the size the window's shape gives.
void ExpectScreen(const ShapeMoment& m, Vec2 screen, const std::string& what) {
    EXPECT_FLOAT_EQ(m.screen.x, screen.x) << what << ": the game's screen across";
    EXPECT_FLOAT_EQ(m.screen.y, screen.y) << what << ": the game's screen up";
}

class ScreenShapesWindow : public desktop_testing::WindowTest {
  protected:
    ScreenShapesWindow() : WindowTest("beetle-shapes-") {}

#if BEETLE_DESKTOP
    static ShapeMoment Read(engine::Engine& e, const std::function<Pixmap()>& read) {
        ShapeMoment m;
        m.pixels = read();
        m.screen = {static_cast<float>(e.device().screenWidth),
                    static_cast<float>(e.device().screenHeight)};
        const engine::Viewport vp = engine::GameArea(m.pixels.width(), m.pixels.height());
        m.offset = {static_cast<float>(vp.x), static_cast<float>(vp.y)};
        const engine::Camera* cam = engine::Camera::main();
        const auto* car = e.FindObjectOfType<beetle::BeetleController>();
        if (cam && car) {
            namespace L = beetle::layout;
            const engine::Vec3 c = car->transform().position();
            const engine::Vec3 low = cam->WorldToScreenPoint(c - L::CarBodySize * 0.3f);
            const engine::Vec3 high = cam->WorldToScreenPoint(c + L::CarBodySize * 0.3f);
            m.car = {low.x, low.y, high.x - low.x, high.y - low.y};
            for (const float x : L::WayX) {
                for (const float side : {-1.0f, 1.0f})
                    m.wayEnds.push_back(
                        cam->WorldToScreenPoint({x + side * L::CarBodySize.x / 2, L::CarRestY, 0})
                            .xy());
                m.wayEnds.push_back(cam->WorldToScreenPoint({x, L::RoadTopY, L::SpawnZ}).xy());
            }
        }
        const auto rect = [&e](const char* path) {
            engine::GameObject* go = e.activeScene().Find(path);
            return go ? go->GetComponent<engine::RectTransform>()->WorldRect() : Rect{};
        };
        m.countdown = rect("Canvas/OverlaySafeArea/RemainingTime");
        m.play = rect("Canvas/Middle/PlayButton");
        m.gear = rect("Canvas/TopLeft/Settings/GearButton");
        return m;
    }

    // The game started at `scene` in a window of this size; the moments of the frames asked
    // for (counted from 1), and the window resized before the frames `resizes` names.
    std::vector<ShapeMoment> Run(const char* scene, int width, int height, std::vector<long> at,
                                 std::vector<std::pair<long, std::array<int, 2>>> resizes = {}) {
        engine::HeadlessOptions run = GameRun(at.back(), 7, scene);
        engine::DesktopOptions desk = Window(width, height, true);
        long frame = 0;
        std::vector<ShapeMoment> kept;
        desk.resizeWindow = [&](engine::Engine&) -> std::optional<std::array<int, 2>> {
            for (const auto& [before, size] : resizes)
                if (before == frame + 1) return size;
            return std::nullopt;
        };
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            ++frame;
            if (std::find(at.begin(), at.end(), frame) != at.end()) kept.push_back(Read(e, read));
        };
        code = engine::RunDesktop(run, desk);
        return kept;
    }

    void ExpectTheRide(const ShapeMoment& m, const std::string& what) {
        ExpectFilled(m.pixels, what);
        for (std::size_t i = 0; i < m.wayEnds.size(); ++i)
            EXPECT_TRUE(Inside(m.wayEnds[i], m.screen))
                << what << ": way " << i / 3 << (i % 3 == 2 ? " far" : " near") << " end at "
                << m.wayEnds[i].x << "," << m.wayEnds[i].y << " off the " << m.screen.x << "x"
                << m.screen.y << " screen";
        ASSERT_GT(Area(m.car), 0) << what;
        EXPECT_TRUE(Inside(m.car, m.screen)) << what << ": the car";
        EXPECT_GT(
            Count(m.pixels, OnWindow(m.car, m.offset), [](Rgba c) { return Saturation(c) > 80; }),
            Area(m.car) / 4)
            << what << ": the car does not show where the camera puts it";
        // The countdown's blue panel, in the screen's top left, drawn where it is laid out.
        ASSERT_GT(Area(m.countdown), 0) << what;
        EXPECT_TRUE(Inside(m.countdown, m.screen)) << what << ": the countdown";
        EXPECT_LT(m.countdown.x, m.screen.x / 4) << what;
        EXPECT_GT(m.countdown.y + m.countdown.height, m.screen.y * 0.85f) << what;
        EXPECT_GT(Count(m.pixels, OnWindow(m.countdown, m.offset),
                        [](Rgba c) { return c.b > 170 && c.r < 140; }),
                  Area(m.countdown) / 3)
            << what << ": the countdown panel is not where it is laid out";
    }
#endif

    int code = -1;
};

TEST_F(ScreenShapesWindow, EveryShapeShowsTheWholeRoadAndTheCarEdgeToEdge) {
#if BEETLE_DESKTOP
    ASSERT_TRUE(testing_support::StoreWithTutorialShown(folder));
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<ShapeMoment> shots =
            Run(beetle::MainSceneName, shape.width, shape.height, {150});
        ASSERT_EQ(code, 0);
        ASSERT_EQ(shots.size(), 1u);
        const ShapeMoment& m = shots[0];
        ASSERT_EQ(m.pixels.width(), shape.width);
        ASSERT_EQ(m.pixels.height(), shape.height);
        ExpectScreen(m, shape.screen, shape.name);
        ExpectTheRide(m, shape.name);
        const engine::Viewport area = engine::GameArea(shape.width, shape.height);
        if (area.x > 0) {
            // Beside the column the scenery goes on, dimmed: darker than the column's edge.
            const auto brightness = [](Rgba c) { return c.r + c.g + c.b; };
            int sides = 0, column = 0;
            for (int y = 0; y < shape.height; y += 8) {
                sides += brightness(m.pixels.At(area.x - 20, y));
                column += brightness(m.pixels.At(area.x + 20, y));
            }
            EXPECT_LT(sides, column * 3 / 4) << "the sides are dimmed";
        }
        Keep(m.pixels, std::string("ride_") + shape.name);
    }
#endif
}

TEST_F(ScreenShapesWindow, EveryShapeShowsTheMenuEdgeToEdgeWithItsControlsOnIt) {
#if BEETLE_DESKTOP
    engine::FileStore store(folder);
    store.SetInt("userAge", 30);
    ASSERT_TRUE(store.Save());
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<ShapeMoment> shots =
            Run(beetle::OpeningSceneName, shape.width, shape.height, {120});
        ASSERT_EQ(code, 0);
        ASSERT_EQ(shots.size(), 1u);
        const ShapeMoment& m = shots[0];
        ExpectScreen(m, shape.screen, shape.name);
        ExpectFilled(m.pixels, shape.name);
        for (const Rect& control : {m.play, m.gear}) {
            ASSERT_GT(Area(control), 0);
            EXPECT_TRUE(Inside(control, m.screen));
        }
        EXPECT_GT(Count(m.pixels, OnWindow(m.play, m.offset),
                        [](Rgba c) { return c.g > 140 && c.g > c.r + 40 && c.g > c.b + 30; }),
                  Area(m.play) / 3)
            << "the green play button, where it is laid out";
        Keep(m.pixels, std::string("menu_") + shape.name);
    }
#endif
}

TEST_F(ScreenShapesWindow, AResizedWindowIsLaidOutAfreshInTheFirstFrameItShows) {
#if BEETLE_DESKTOP
    ASSERT_TRUE(testing_support::StoreWithTutorialShown(folder));
    // A tall phone turned to landscape, then to a tablet's shape: the game's screen is all
    // of a portrait window and a 3:4 column of a landscape one.
    const std::array<int, 2> landscape{960, 540}, tablet{600, 800};
    const auto screenIn = [](Vec2 window) {
        return window.x > window.y ? Vec2{window.y * 3 / 4, window.y} : window;
    };
    std::vector<long> every;
    for (long f = 100; f <= 140; ++f)
        every.push_back(f);
    const std::vector<ShapeMoment> shots =
        Run(beetle::MainSceneName, 540, 1170, every, {{110, landscape}, {125, tablet}});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shots.size(), every.size());
    int sizesSeen = 0;
    Vec2 last{0, 0};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const ShapeMoment& m = shots[i];
        const Vec2 window{static_cast<float>(m.pixels.width()),
                          static_cast<float>(m.pixels.height())};
        const std::string what = "frame " + std::to_string(every[i]) + " at " +
                                 std::to_string(m.pixels.width()) + "x" +
                                 std::to_string(m.pixels.height());
        ExpectScreen(m, screenIn(window), what + ": laid out for another size");
        if (window != last) {
            ++sizesSeen;
            last = window;
            // The first frame at a new size: the road, the car and the overlay all in place.
            ExpectTheRide(m, what);
        }
    }
    EXPECT_EQ(sizesSeen, 3) << "the window took both new sizes";
    Keep(shots.back().pixels, "resized");
#endif
}

}  // namespace
