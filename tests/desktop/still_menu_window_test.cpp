// The menu standing still in the window is not drawn again: once it settles, a frame that
// would show the same picture is neither drawn nor presented while the game's frames go on,
// and what the window last showed is what drawing every frame would show.
// Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

class StillMenuWindow : public desktop_testing::WindowTest {
  protected:
    StillMenuWindow() : WindowTest("beetle-still-") {}

#if BEETLE_DESKTOP
    // Frames: the menu comes after the gate's load and has stood still (its fade in done)
    // well before 200.
    static constexpr long Frames = 440;
    static constexpr long Settled = 200;

    // Moments to compare the two runs at: through the menu's arrival and fade in, once it
    // stands still, and the last frame before the end.
    static constexpr long Moments[] = {45, 50, 60, 70, 80, 90, 100, 110, 120, 300, Frames - 1};

    static bool IsMoment(long frame) {
        return std::find(std::begin(Moments), std::end(Moments), frame) != std::end(Moments);
    }

    struct Seen {
        int code = -1;
        std::vector<long> presented;   // the frames presented
        std::map<long, Pixmap> shown;  // what the window showed at the end of each moment
        Pixmap last;                   // the last frame, read back for the screenshot
        long frames = 0;
    };

    // A returning player's start (the age is known) in a fresh data folder of its own, so
    // both runs start alike.
    Seen Run(bool drawEveryFrame, const std::string& name) {
        Seen seen;
        const std::filesystem::path data = folder / name;
        engine::FileStore store(data);
        store.SetInt("userAge", 30);
        EXPECT_TRUE(store.Save());
        engine::HeadlessOptions run = GameRun(Frames, 5, beetle::AgeSelectSceneName);
        run.dataDir = data.string();
        engine::DesktopOptions desk = Window(540, 960, false);
        desk.screenshot = (data / "last.png").string();
        desk.drawEveryFrame = drawEveryFrame;
        // The picture last presented stays on the window until the next present; reading it
        // when the next frame starts, without drawing that one, is what the window shows.
        Pixmap current;
        desk.onFrameDrawn = [&](engine::Engine&, const std::function<Pixmap()>& read) {
            ++seen.frames;
            if (IsMoment(seen.frames - 1)) seen.shown[seen.frames - 1] = current;
            if (seen.frames == Frames) seen.last = read();
        };
        desk.onFramePresented = [&](engine::Engine&, const std::function<Pixmap()>& read) {
            seen.presented.push_back(seen.frames);
            // Drawing every frame, only the moments' pictures are needed.
            if (!drawEveryFrame || IsMoment(seen.frames)) current = read();
        };
        seen.code = engine::RunDesktop(run, desk);
        return seen;
    }
#endif
};

TEST_F(StillMenuWindow, TheSettledMenuIsPresentedRarelyAndLooksAsIfDrawnEveryFrame) {
#if BEETLE_DESKTOP
    const Seen every = Run(true, "every");
    const Seen still = Run(false, "still");
    ASSERT_EQ(every.code, 0);
    ASSERT_EQ(still.code, 0);
    EXPECT_EQ(every.frames, Frames);
    EXPECT_EQ(still.frames, Frames) << "the game's frames all ran";
    EXPECT_EQ(static_cast<long>(every.presented.size()), Frames);

    // Four seconds of the settled menu on the 60 Hz step: a few presents a second at most
    // (the last frame is drawn for the screenshot and not counted).
    long settledPresents = 0;
    for (const long frame : still.presented)
        if (frame > Settled && frame < Frames) ++settledPresents;
    EXPECT_LE(settledPresents, 4 * 3) << "presents over " << (Frames - Settled) / 60 << " s";
    EXPECT_GE(still.presented.size(), 2u) << "the first frame and the last are drawn";

    // At every moment the window shows what drawing every frame shows, and so does the
    // screenshot.
    for (const long moment : Moments) {
        ASSERT_EQ(every.shown.at(moment).width(), 540) << moment;
        EXPECT_EQ(DifferentPixels(still.shown.at(moment), every.shown.at(moment)), 0)
            << "at frame " << moment;
    }
    ASSERT_EQ(still.last.width(), 540);
    EXPECT_EQ(DifferentPixels(still.last, every.last), 0);
    Keep(still.last, "still_menu");
#endif
}

// A ride moves every frame: every one of its frames is drawn and presented.
TEST_F(StillMenuWindow, ARideIsPresentedEveryFrame) {
#if BEETLE_DESKTOP
    ASSERT_TRUE(testing_support::StoreWithTutorialShown(folder));
    engine::HeadlessOptions run = GameRun(360, 7, beetle::MainSceneName);
    engine::DesktopOptions desk = Window(270, 480, true);
    long frame = 0, presented = 0;
    desk.onFrameDrawn = [&](engine::Engine&, const std::function<Pixmap()>&) { ++frame; };
    desk.onFramePresented = [&](engine::Engine&, const std::function<Pixmap()>&) {
        if (frame > 120) ++presented;
    };
    ASSERT_EQ(engine::RunDesktop(run, desk), 0);
    EXPECT_EQ(presented, 360 - 120) << "two seconds of riding, from the third on";
#endif
}

}  // namespace
