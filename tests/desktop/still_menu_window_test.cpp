// The menu standing still in the window is not drawn again: once it settles, a frame that
// would show the same picture is neither drawn nor presented while the game's frames go on,
// and what the window last showed is what drawing every frame would show.
// Skips without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#include "support/ride_store.h"
#endif

namespace {

using engine::Pixmap;

int DifferentPixels(const Pixmap& a, const Pixmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.At(x, y) == b.At(x, y))) ++n;
    return n;
}

class StillMenuWindow : public desktop_testing::WindowTest {
  protected:
    StillMenuWindow() : WindowTest("beetle-still-") {}

#if BEETLE_DESKTOP
    // Frames: the menu has come (after the gate's load) by 200 and stood still well before 400.
    static constexpr long Frames = 640;
    static constexpr long Settled = 400;

    struct Seen {
        int code = -1;
        std::vector<long> presented;  // the frames presented
        long shownFrame = 0;          // the last presented before the end, and its picture
        Pixmap shown;
        Pixmap last;  // the last frame, read back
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
        desk.onFrameDrawn = [&](engine::Engine&, const std::function<Pixmap()>& read) {
            ++seen.frames;
            if (seen.frames == Frames) seen.last = read();
        };
        desk.onFramePresented = [&](engine::Engine&, const std::function<Pixmap()>& read) {
            seen.presented.push_back(seen.frames);
            if (!drawEveryFrame && seen.frames < Frames) {
                seen.shownFrame = seen.frames;
                seen.shown = read();
            }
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

    // The screenshot, and what the window presented last before the end (the frame the menu
    // settled at, when none came after), are the picture drawing every frame shows.
    ASSERT_EQ(every.last.width(), 540);
    ASSERT_EQ(still.last.width(), 540);
    EXPECT_EQ(DifferentPixels(still.last, every.last), 0);
    ASSERT_GT(still.shownFrame, 0);
    EXPECT_EQ(DifferentPixels(still.shown, every.last), 0)
        << "the window shows frame " << still.shownFrame << "'s picture";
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
