// A screen that starts draws its pictures coarse in its first frame, keeps drawing frame after
// frame while any picture is still coarse, and then stands still on what drawing every picture
// in full at once shows. Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/pixmap.h"
#include "screen_pixels.h"
#include "support/engine_fixture.h"

#if BEETLE_DESKTOP
#include "platform/backend/common/scene_screen.h"
#include "platform/backend/desktop/glfw_window.h"
#include "platform/render/camera.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/gles2/gles2_device.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#endif

namespace {

using desktop_testing::DifferentPixels;

using engine::Pixmap;
using engine::Rgba;

constexpr int Width = 270, Height = 480;  // a quarter of the reference: density 0.25

class SceneScreenWindow : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        if (!desktop_testing::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
#if BEETLE_DESKTOP
        engine::WindowOptions o;
        o.width = Width;
        o.height = Height;
        o.visible = false;
        window = engine::GlfwWindow::Open(o, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        device = engine::Gles2Device::Create(error);
        ASSERT_TRUE(device) << error;
#else
        GTEST_SKIP() << "built without GLFW and GLES2";
#endif
    }
    void TearDown() override {
#if BEETLE_DESKTOP
        device.reset();
        window.reset();
#endif
    }

#if BEETLE_DESKTOP
    // A camera and three pictures side by side, each fine stripes of its own colour that count
    // the densities they are painted at.
    void BuildScene() {
        engine().device().screenWidth = Width;
        engine().device().screenHeight = Height;
        engine().BeginBuild();
        engine::GameObject& cam = Make("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        const Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, { 255, 255, 0, 255 }};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& go = Make("Picture" + std::to_string(i));
            go.transform().localPosition = {float(i - 1) * 3.0f, 0, 10};
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->size = {240, 240};
            sprite->textureKey = "stripes" + std::to_string(i);
            sprite->paint = [colour = colours[i], this](float density) {
                {
                    const std::lock_guard<std::mutex> lock(askedMutex);  // painter threads
                    asked.push_back(density);
                }
                const int side = std::max(1, static_cast<int>(240 * density));
                auto p = std::make_shared<Pixmap>(side, side, Rgba{0, 0, 0, 255});
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; x += 2)
                        p->Set(x, y, colour);
                return std::shared_ptr<const Pixmap>(std::move(p));
            };
            go.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        }
        engine().EndBuild();
        Step(1);
    }

    std::mutex askedMutex;
    std::vector<float> asked;
    std::string error;
    std::unique_ptr<engine::GlfwWindow> window;
    std::unique_ptr<engine::Gles2Device> device;
#endif
};

#if BEETLE_DESKTOP

TEST_F(SceneScreenWindow, AStartingScreenIsDrawnUntilItsPicturesAreWholeAndThenStandsStill) {
    BuildScene();
    const engine::Viewport vp{0, 0, Width, Height};
    const engine::FrameTarget target{vp, Width, Height};
    engine::SceneScreen screen(*device, {});
    ASSERT_TRUE(screen.Build(engine(), target));
    screen.Draw();
    EXPECT_EQ(asked, (std::vector<float>{0.0625f, 0.0625f, 0.0625f})) << "all coarse at first";
    EXPECT_TRUE(screen.starting());
    const Pixmap first = device->ReadPixels(vp);

    // The same frame over and over, as a still screen would be: each is drawn while a picture
    // is coarse, and the first one after the start is not.
    int drawn = 1;
    for (; drawn < engine::SceneScreen::StartFrames && screen.starting(); ++drawn) {
        ASSERT_TRUE(screen.Build(engine(), target)) << "frame " << drawn << " is drawn";
        screen.Draw();
    }
    EXPECT_FALSE(screen.starting());
    EXPECT_LE(drawn, 4) << "one picture in full a frame at least";
    EXPECT_FALSE(screen.Build(engine(), target)) << "whole: the screen stands still";
    const Pixmap whole = device->ReadPixels(vp);
    ASSERT_GE(asked.size(), 3u);
    std::vector<float> full = asked;
    full.erase(full.begin(), full.begin() + 3);
    EXPECT_EQ(full, (std::vector<float>{0.25f, 0.25f, 0.25f})) << "each in full, once";

    // What a device with no budget draws of the same frame at once.
    const auto reference = engine::Gles2Device::Create(error);
    ASSERT_TRUE(reference) << error;
    engine::SceneDrawAssets assets;
    engine::DrawList list;
    engine::DrawScene(engine(), assets, list);
    reference->Draw(list, vp, Width, Height);
    const Pixmap allAtOnce = reference->ReadPixels(vp);
    EXPECT_EQ(DifferentPixels(whole, allAtOnce), 0);
    EXPECT_NE(DifferentPixels(first, allAtOnce), 0) << "the first frame showed the coarse ones";
    const auto red = [](Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    EXPECT_GT(desktop_testing::Count(whole, {0, 0, Width, Height}, red), 100) << "on screen";
}

#endif

}  // namespace
