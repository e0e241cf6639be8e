// The window's OpenGL ES context through EGL and through GLX: each can be asked for alone, the
// log says which one the window got, and both show the same picture of the menu and of a
// ride, frame for frame on the fixed step. Skips without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/render/pixmap.h"
#include "screen_pixels.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#include "support/ride_store.h"
#endif

namespace {

using desktop_testing::DifferentPixels;

using engine::Pixmap;

class ContextApiWindow : public desktop_testing::WindowTest {
  protected:
    ContextApiWindow() : WindowTest("beetle-context-") {}

#if BEETLE_DESKTOP
    struct Shot {
        std::string scene;
        long frames;
        int width, height;
    };
    struct Seen {
        int code = -1;
        Pixmap last;
        bool loggedEgl = false, loggedGlx = false;
    };

    // A returning player's start in a data folder of its own, the last frame read back.
    Seen Run(const Shot& shot, engine::ContextApi api, const std::string& name) {
        Seen seen;
        const std::filesystem::path data = folder / name;
        EXPECT_TRUE(testing_support::StoreWithTutorialShown(data));
        engine::FileStore store(data);
        store.SetInt("userAge", 30);
        EXPECT_TRUE(store.Save());
        engine::HeadlessOptions run = GameRun(shot.frames, 3, shot.scene);
        run.dataDir = data.string();
        engine::DesktopOptions desk = Window(shot.width, shot.height, true);
        desk.screenshot = (data / "last.png").string();
        desk.window.contextApi = api;
        long frame = 0;
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            if (++frame < shot.frames) return;
            seen.last = read();
            seen.loggedEgl = e.log().Contains("window: OpenGL ES 2.0 through EGL");
            seen.loggedGlx = e.log().Contains("window: OpenGL ES 2.0 through GLX");
        };
        seen.code = engine::RunDesktop(run, desk);
        return seen;
    }
#endif
};

TEST_F(ContextApiWindow, EglAndGlxShowTheSamePicture) {
#if BEETLE_DESKTOP
    const Shot shots[] = {
        {beetle::AgeSelectSceneName, 150, 540, 960},  // the gate, then the menu arriving
        {beetle::MainSceneName, 120, 270, 480},       // two seconds of a ride
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.scene);
        const Seen egl = Run(shot, engine::ContextApi::Egl, shot.scene + "-egl");
        const Seen glx = Run(shot, engine::ContextApi::Native, shot.scene + "-glx");
        ASSERT_EQ(egl.code, 0) << "this display's driver offers EGL";
        ASSERT_EQ(glx.code, 0);
        EXPECT_TRUE(egl.loggedEgl && !egl.loggedGlx);
        EXPECT_TRUE(glx.loggedGlx && !glx.loggedEgl);
        ASSERT_EQ(egl.last.width(), shot.width);
        EXPECT_EQ(DifferentPixels(egl.last, glx.last, 1), 0);
        Keep(egl.last, "context_egl_" + shot.scene);
        Keep(glx.last, "context_glx_" + shot.scene);
    }
#endif
}

// Without a choice the window tries EGL first, and this display's driver gives it.
TEST_F(ContextApiWindow, EglIsTriedFirst) {
#if BEETLE_DESKTOP
    const Seen seen =
        Run({beetle::AgeSelectSceneName, 2, 270, 480}, engine::ContextApi::EglFirst, "first");
    ASSERT_EQ(seen.code, 0);
    EXPECT_TRUE(seen.loggedEgl);
#endif
}

}  // namespace
