// The ride as a player sees it in the desktop window: rendered by the GLES2 device under a
// real (or virtual) display, read back and checked where the car, the road ahead and the
// countdown must show. Skips when there is no display to open a window on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "ride/beetle_controller.h"
#include "ride/moveable.h"
#include "support/ride_store.h"
#endif

namespace {

using desktop_testing::Count;
using desktop_testing::HasDisplay;
using desktop_testing::Saturation;

using engine::Pixmap;
using engine::Rgba;

// What the test keeps of one moment of the ride.
struct RideMoment {
    Pixmap pixels;
    engine::Vec2 car;                       // the car's centre on screen
    std::vector<engine::Rect> roadObjects;  // on-screen boxes of what comes down the road
    engine::Rect countdown;                 // the countdown digits' rect
};

class RideWindow : public desktop_testing::WindowTest {
  protected:
    RideWindow() : WindowTest("beetle-window-") {}

#if BEETLE_DESKTOP
    // Runs the ride from a start past the tutorial and keeps the frames asked for.
    std::vector<RideMoment> Ride(std::vector<long> at, int width, int height) {
        EXPECT_TRUE(testing_support::StoreWithTutorialShown(folder));
        std::vector<RideMoment> kept;
        engine::HeadlessOptions run = GameRun(at.back(), 7, beetle::MainSceneName);
        engine::DesktopOptions desk = Window(width, height, true);
        long frame = 0;
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            ++frame;
            if (std::find(at.begin(), at.end(), frame) == at.end()) return;
            RideMoment m;
            m.pixels = read();
            const engine::Camera* cam = engine::Camera::main();
            const auto* car = e.FindObjectOfType<beetle::BeetleController>();
            if (cam && car) {
                const engine::Vec3 s = cam->WorldToScreenPoint(car->transform().position());
                m.car = {s.x, s.y};
            }
            for (const beetle::Moveable* thing : e.FindObjectsOfType<beetle::Moveable>()) {
                const auto* sprite =
                    thing->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
                if (!cam || !sprite) continue;
                const engine::Vec3 c = cam->WorldToScreenPoint(sprite->bounds().center());
                if (c.z > 5 && c.z < 250) m.roadObjects.push_back({c.x - 4, c.y - 4, 8, 8});
            }
            if (engine::GameObject* t =
                    e.activeScene().Find("Canvas/OverlaySafeArea/RemainingTime/TimeText"))
                m.countdown = t->GetComponent<engine::RectTransform>()->WorldRect();
            kept.push_back(std::move(m));
        };
        code = engine::RunDesktop(run, desk);
        return kept;
    }
#endif

    int code = -1;
};

TEST_F(RideWindow, APlayerSeesTheCarTheRoadAheadAndTheCountdown) {
#if BEETLE_DESKTOP
    const std::vector<RideMoment> shots = Ride({480, 600}, 540, 960);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "last.png"));
    for (const RideMoment& m : shots) {
        ASSERT_EQ(m.pixels.width(), 540);
        ASSERT_EQ(m.pixels.height(), 960);
        const engine::Rect whole{0, 0, 540, 960};
        // Not one flat colour: at least a tenth of the screen is far from the top-left pixel.
        const Rgba corner = m.pixels.At(0, 0);
        EXPECT_GT(Count(m.pixels, whole,
                        [corner](Rgba c) {
                            return std::abs(c.r - corner.r) + std::abs(c.g - corner.g) +
                                       std::abs(c.b - corner.b) >
                                   60;
                        }),
                  540 * 960 / 10);

        // The car sits low and near the middle, in colour over the grey road.
        EXPECT_GT(m.car.x, 540 * 0.2f);
        EXPECT_LT(m.car.x, 540 * 0.8f);
        EXPECT_LT(m.car.y, 960 * 0.35f);
        const engine::Rect carBox{m.car.x - 30, m.car.y - 20, 60, 40};
        EXPECT_GT(Count(m.pixels, carBox, [](Rgba c) { return Saturation(c) > 80; }), 60 * 40 / 4)
            << "the car at " << m.car.x << "," << m.car.y << " does not show";

        // Something comes down the road ahead, and it shows where it is.
        ASSERT_FALSE(m.roadObjects.empty()) << "nothing on the road ahead";
        int shown = 0;
        for (const engine::Rect& box : m.roadObjects)
            if (Count(m.pixels, box, [](Rgba c) { return Saturation(c) > 60; }) > 8) ++shown;
        EXPECT_GT(shown, 0) << "road objects are there but not drawn";

        // The countdown's digits: white strokes in the time panel.
        ASSERT_GT(m.countdown.width, 0);
        const int white = Count(m.pixels, m.countdown,
                                [](Rgba c) { return c.r > 220 && c.g > 220 && c.b > 220; });
        EXPECT_GT(white, static_cast<int>(m.countdown.width * m.countdown.height / 20));
    }
    // The ride moves on between the two moments.
    int changed = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (!(shots[0].pixels.At(x, y) == shots[1].pixels.At(x, y))) ++changed;
    EXPECT_GT(changed, 540 * 960 / 20);
    for (std::size_t i = 0; i < shots.size(); ++i)
        Keep(shots[i].pixels, "ride_" + std::to_string(i + 1));
#endif
}

}  // namespace
