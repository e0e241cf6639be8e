// The window's sound device is opened only after the first frame is presented, and handed to
// the audio system between frames: the first frame plays on the standing silence, a later one
// on the device (silence too where no device answers, but an output of its own).
// Skips without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#endif

namespace {

class LateSoundWindow : public desktop_testing::WindowTest {
  protected:
    LateSoundWindow() : WindowTest("beetle-late-sound-") {}
};

TEST_F(LateSoundWindow, TheDeviceComesAfterTheFirstPresentedFrame) {
#if BEETLE_DESKTOP
    // Frames run as fast as they can on the fixed step; each waits a little, so the opening
    // has many seconds in all however slow the machine.
    constexpr long MostFrames = 20000;
    engine::HeadlessOptions run = GameRun(MostFrames, 4, beetle::AgeSelectSceneName);
    engine::DesktopOptions desk = Window(270, 480, true);
    const engine::AudioOut* standing = nullptr;
    const engine::AudioOut* atFirstPresent = nullptr;
    long presented = 0, frame = 0, handedOverAt = 0;
    desk.onFramePresented = [&](engine::Engine& e, const std::function<engine::Pixmap()>&) {
        if (++presented == 1) atFirstPresent = &e.audio().out();
    };
    run.beforeFrame = [&](engine::Engine& e) {
        if (!standing) standing = &e.audio().out();
        return engine::HeadlessControl::Continue();
    };
    run.afterFrame = [&](engine::Engine& e) {
        ++frame;
        if (&e.audio().out() != standing) {
            handedOverAt = frame;
            return engine::HeadlessControl::Stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return engine::HeadlessControl::Continue();
    };
    ASSERT_EQ(engine::RunDesktop(run, desk), 0);
    EXPECT_EQ(atFirstPresent, standing) << "the first frame is shown before the device opens";
    EXPECT_GT(handedOverAt, 1) << "the device is handed over at a later frame";
#endif
}

}  // namespace
