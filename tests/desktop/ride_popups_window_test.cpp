// The ride's dialogs as a player sees them in the desktop window: the tutorial of a first ride,
// the offer of one more chance and the result screen, each read back from the GLES2 frame and
// checked where its panel, its controls and its labels must show over the dimmed ride. With
// BEETLE_KEEP_SCREENSHOTS set to a folder, the frames are kept there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/render/png_writer.h"
#include "platform/store/file_store.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pause_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"
#include "ride/pause_controller.h"
#include "ride/time_manager.h"
#endif

namespace {

using desktop_testing::Count;
using desktop_testing::HasDisplay;
using desktop_testing::Share;
using desktop_testing::White;

using engine::Pixmap;
using engine::Rect;
using engine::Rgba;

int Luma(Rgba c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
bool DarkInk(Rgba c) {
    return Luma(c) < 90;
}
bool Cream(Rgba c) {
    return c.r > 235 && c.g > 215 && c.b > 180 && c.r >= c.b;
}
bool GoGreen(Rgba c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool Yellow(Rgba c) {
    return c.r > 220 && c.g > 170 && c.b < 140;
}
bool PopupBlue(Rgba c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool PopupRed(Rgba c) {
    return c.r > 170 && c.r > c.g + 80 && c.r > c.b + 50;
}

// What a test keeps of the frame it looks at.
struct Shot {
    Pixmap pixels;
    std::map<std::string, Rect> rects;  // on-screen rects of the objects asked for, by path
};

class RidePopupsWindow : public desktop_testing::WindowTest {
  protected:
    RidePopupsWindow() : WindowTest("beetle-popups-") {}

#if BEETLE_DESKTOP
    // Runs the ride in a 540x960 window, does what `at` says before the frames it names, and
    // keeps the last frame with the rects of `paths` (from the canvas).
    Shot Run(bool tutorialSeen, long frames,
             std::map<long, std::function<void(engine::Engine&)>> at,
             std::vector<std::string> paths) {
        engine::FileStore store(folder);
        if (tutorialSeen) store.SetInt("tutorialShown", 1);
        EXPECT_TRUE(store.Save());
        Shot shot;
        engine::HeadlessOptions run = GameRun(frames, 7, beetle::MainSceneName);
        long frame = 0;
        run.beforeFrame = [&](engine::Engine& e) {
            if (auto it = at.find(frame + 1); it != at.end()) it->second(e);
            return engine::HeadlessControl{};
        };
        engine::DesktopOptions desk = Window(540, 960, true);
        desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
            if (++frame != frames) return;
            shot.pixels = read();
            for (const std::string& path : paths)
                if (engine::GameObject* go = e.activeScene().Find("Canvas/" + path))
                    shot.rects[path] = go->GetComponent<engine::RectTransform>()->WorldRect();
        };
        code = engine::RunDesktop(run, desk);
        return shot;
    }
#endif

    int code = -1;
};

TEST_F(RidePopupsWindow, AFirstRideShowsHowToPlayOverTheDimmedRide) {
#if BEETLE_DESKTOP
    const std::string bar = "GameplayTutorial/Bar/";
    const Shot shot = Run(false, 120, {},
                          {bar.substr(0, bar.size() - 1), bar + "PlayButton", bar + "Heading",
                           bar + "swipe_sideways", bar + "Ribbon/Title"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 5u);
    Keep(shot.pixels, "tutorial");
    const Pixmap& p = shot.pixels;
    EXPECT_GT(Share(p, shot.rects.at("GameplayTutorial/Bar"), Cream), 0.5f) << "the card";
    // Beside the card the ride shows through, dimmed: nothing there is bright (above the
    // banner strip, which the ad network lays over the whole game, dim and all).
    EXPECT_GT(Share(p, {0, 100, 20, 860}, [](Rgba c) { return Luma(c) < 110; }), 0.95f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "PlayButton"), GoGreen), 0.4f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "PlayButton"), White), 0.03f) << "its label";
    EXPECT_GT(Share(p, shot.rects.at(bar + "Heading"), DarkInk), 0.04f) << "dark type on the card";
    EXPECT_GT(Share(p, shot.rects.at(bar + "Ribbon/Title"), White), 0.1f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "swipe_sideways"), Yellow), 0.05f) << "the arrows";
#endif
}

TEST_F(RidePopupsWindow, TheOfferShowsItsEmptyingRingAndBothWaysOut) {
#if BEETLE_DESKTOP
    // As the offer looks a little past halfway, the decline control showing; the ride is
    // paused behind it, as at time up.
    auto open = [](engine::Engine& e) {
        beetle::TimeManager::Instance()->PauseGame();
        auto* offer = e.FindObjectOfType<beetle::OneMoreChancePopup>();
        offer->Popup::Show();
        offer->fillImage->fillAmount = 0.6f;
    };
    const std::string bar = "OneMoreChancePopup/Bar/";
    const Shot shot = Run(true, 150, {{60, open}},
                          {bar + "Ring", bar + "ContinueButton", bar + "ContinueButton/Face/Label",
                           bar + "NoThanks", bar + "Ribbon/Title"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 5u);
    Keep(shot.pixels, "one_more_chance");
    const Pixmap& p = shot.pixels;
    // The ring is drawn clockwise from the top: the right side is full, the top left empty.
    const Rect ring = shot.rects.at(bar + "Ring");
    const float s = ring.width / 480;
    const Rect right{ring.x + ring.width - 50 * s, ring.y + ring.height / 2 - 20 * s, 40 * s,
                     40 * s};
    const Rect topLeft{ring.x + ring.width * 0.2f, ring.y + ring.height * 0.78f, 30 * s, 30 * s};
    EXPECT_GT(Share(p, right, GoGreen), 0.5f);
    EXPECT_LT(Share(p, topLeft, GoGreen), 0.05f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "ContinueButton"), GoGreen), 0.4f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "ContinueButton/Face/Label"), White), 0.1f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "NoThanks"), [](Rgba c) { return Luma(c) < 160; }),
              0.04f)
        << "the decline control's words";
    // White lettering over a rect wider than the words: none at all without them.
    EXPECT_GT(Share(p, shot.rects.at(bar + "Ribbon/Title"), White), 0.08f);
#endif
}

// Across the box, widened by half its width to either side (words that kept their size would
// reach past a shrunken box), the columns between the first and the last where `keep` holds.
template <typename Pred>
float Span(const Pixmap& p, Rect box, Pred keep) {
    int first = -1, last = -1;
    for (int x = int(box.x - box.width / 2); x < int(box.x + box.width * 1.5f); ++x)
        if (Count(p, {float(x), box.y, 1, box.height}, keep) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return first < 0 ? 0.0f : float(last - first + 1);
}

TEST_F(RidePopupsWindow, TheOffersWordsPunchInWithItsCard) {
#if BEETLE_DESKTOP
    auto open = [](engine::Engine& e) {
        beetle::TimeManager::Instance()->PauseGame();
        e.FindObjectOfType<beetle::OneMoreChancePopup>()->Popup::Show();
    };
    const std::string title = "OneMoreChancePopup/Bar/Ribbon/Title";
    // A tenth of a second in, the card's first swing has it at its largest; then it settles.
    const Shot swinging = Run(true, 66, {{60, open}}, {title});
    ASSERT_EQ(code, 0);
    const Shot settled = Run(true, 150, {{60, open}}, {title});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(swinging.rects.size(), 1u);
    ASSERT_EQ(settled.rects.size(), 1u);
    Keep(swinging.pixels, "one_more_chance_punch");
    const Rect big = swinging.rects.at(title), rest = settled.rects.at(title);
    const float scale = big.width / rest.width;
    ASSERT_GT(scale, 1.15f) << "the card swings larger";
    const float wide = Span(swinging.pixels, big, White),
                narrow = Span(settled.pixels, rest, White);
    ASSERT_GT(narrow, 0) << "the title shows";
    EXPECT_NEAR(wide / narrow, scale, 0.08f * scale) << "the title grows as its card does";
#endif
}

TEST_F(RidePopupsWindow, TheLoadingNoticeComesOverTheOfferWithItsSpinner) {
#if BEETLE_DESKTOP
    auto open = [](engine::Engine& e) {
        beetle::TimeManager::Instance()->PauseGame();
        e.FindObjectOfType<beetle::OneMoreChancePopup>()->Popup::Show();
        e.FindObjectOfType<beetle::RewardLoadingPopup>()->Show();
    };
    const std::string bar = "RewardLoadingPopup/Bar";
    const Shot shot = Run(true, 150, {{60, open}},
                          {bar, bar + "/Notice", bar + "/Spinner", "OneMoreChancePopup/Bar/Ring"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 4u);
    Keep(shot.pixels, "reward_loading");
    const Pixmap& p = shot.pixels;
    EXPECT_GT(Share(p, shot.rects.at(bar), Cream), 0.4f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "/Notice"), DarkInk), 0.04f);
    // The spinner shows its track at least, and some of its ring at most moments.
    EXPECT_GT(Share(p, shot.rects.at(bar + "/Spinner"),
                    [](Rgba c) { return c.a == 255 && Luma(c) < 225 && !Cream(c); }),
              0.2f);
    // The offer's ring, beside the notice, lies under the second backdrop: dimmer than on its own.
    const Rect ring = shot.rects.at("OneMoreChancePopup/Bar/Ring");
    const Rect top{ring.x + ring.width * 0.45f, ring.y + ring.height - 25, ring.width * 0.1f, 15};
    EXPECT_LT(Share(p, top, GoGreen), 0.2f) << "the ring above the notice is dimmed";
#endif
}

TEST_F(RidePopupsWindow, TheResultScreenShowsScoreBestMarksAndTheDoublingOffer) {
#if BEETLE_DESKTOP
    // A ride that ends on a new best; the screen is brought to where its sequence ends.
    auto open = [](engine::Engine& e) {
        beetle::TimeManager::Instance()->PauseGame();
        auto* result = e.FindObjectOfType<beetle::TimeIsUpPopup>();
        beetle::DiamondCounts counts = beetle::DiamondCounts::ForDiamonds();
        counts[beetle::CollectibleType::DiamondBlue] = 3;
        counts[beetle::CollectibleType::DiamondRed] = 2;
        result->ShowResult(48210, 164630, 164630, 3, counts, true);
    };
    auto settle = [](engine::Engine& e) {
        auto* result = e.FindObjectOfType<beetle::TimeIsUpPopup>();
        result->scoreText->text = "164630";
        result->bestScoreText->text = "164630";
        for (engine::GameObject* mark : {result->markMultiplier.get(), result->markNewBest.get()})
            mark->GetComponent<engine::FadeGroup>()->alpha = 1;
        result->markMultiplier->GetComponentInChildren<engine::Text>()->text = "x3";
        result->doubleTheScoreTooltip->Show();
    };
    const std::string bar = "TimeIsUpPopup/Bar/";
    const Shot shot =
        Run(true, 600, {{60, open}, {560, settle}},
            {bar + "ScoreText", bar + "BestScoreText", bar + "MarkMultiplier", bar + "MarkNewBest",
             bar + "DoubleTheScoreTooltip", bar + "Star", bar + "ButtonRow"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 7u);
    Keep(shot.pixels, "result");
    const Pixmap& p = shot.pixels;
    EXPECT_GT(Share(p, shot.rects.at(bar + "ScoreText"), DarkInk), 0.05f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "BestScoreText"), DarkInk), 0.05f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "MarkMultiplier"), PopupBlue), 0.2f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "MarkNewBest"), PopupRed), 0.2f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "DoubleTheScoreTooltip"), Yellow), 0.3f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "Star"), Yellow), 0.2f);
    EXPECT_LT(Share(p, shot.rects.at(bar + "ButtonRow"), Cream), 0.5f)
        << "the buttons that leave the ride fill their row";
#endif
}

TEST_F(RidePopupsWindow, ThePauseShowsResumeMenuAndTheSoundSwitchesOverTheDimmedRide) {
#if BEETLE_DESKTOP
    auto pause = [](engine::Engine& e) {
        e.FindObjectOfType<beetle::PauseController>()->PauseClicked();
    };
    const std::string bar = "PausePopup/Bar/";
    const Shot shot =
        Run(true, 150, {{60, pause}},
            {"PausePopup/Bar", bar + "ResumeButton", bar + "ResumeButton/Face/Label",
             bar + "MenuButton", bar + "MenuButton/Face/Label", bar + "MusicToggle/Face/Icon",
             bar + "SoundToggle/Face/Icon", bar + "Ribbon/Title"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 8u);
    Keep(shot.pixels, "pause_popup");
    const Pixmap& p = shot.pixels;
    EXPECT_GT(Share(p, shot.rects.at("PausePopup/Bar"), Cream), 0.4f) << "the card";
    EXPECT_GT(Share(p, shot.rects.at(bar + "ResumeButton"), GoGreen), 0.4f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "ResumeButton/Face/Label"), White), 0.1f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "MenuButton"), PopupBlue), 0.4f);
    // Short words in wide rects: none at all without them.
    EXPECT_GT(Share(p, shot.rects.at(bar + "MenuButton/Face/Label"), White), 0.05f);
    EXPECT_GT(Share(p, shot.rects.at(bar + "Ribbon/Title"), White), 0.05f);
    auto violet = [](Rgba c) { return c.b > 160 && c.r > 80 && c.g < 120; };
    EXPECT_GT(Share(p, shot.rects.at(bar + "MusicToggle/Face/Icon"), violet), 0.03f) << "the note";
    EXPECT_GT(Share(p, shot.rects.at(bar + "SoundToggle/Face/Icon"), PopupBlue), 0.03f)
        << "the loudspeaker";
    EXPECT_LT(Share(p, shot.rects.at(bar + "SoundToggle/Face/Icon"), PopupRed), 0.01f)
        << "no muted mark on an audible switch";
#endif
}

TEST_F(RidePopupsWindow, TheResumeCountShowsABigNumberInTheMiddleOfTheRide) {
#if BEETLE_DESKTOP
    auto pause = [](engine::Engine& e) {
        e.FindObjectOfType<beetle::PauseController>()->PauseClicked();
    };
    auto resume = [](engine::Engine& e) {
        e.FindObjectOfType<beetle::PauseController>()->ResumeClicked();
    };
    const Shot shot = Run(true, 200, {{60, pause}, {150, resume}},
                          {"OverlaySafeArea/ResumeCount", "OverlaySafeArea/ResumeCount/CountText",
                           "OverlaySafeArea/PauseButton"});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(shot.rects.size(), 3u);
    Keep(shot.pixels, "resume_count");
    const Pixmap& p = shot.pixels;
    const Rect disc = shot.rects.at("OverlaySafeArea/ResumeCount");
    EXPECT_NEAR(disc.x + disc.width / 2, 270, 3) << "in the middle";
    EXPECT_GT(Share(p, disc, DarkInk), 0.4f) << "the disc";
    // The 3's strokes, white on the disc's middle.
    const Rect middle{disc.x + disc.width * 0.3f, disc.y + disc.height * 0.25f, disc.width * 0.4f,
                      disc.height * 0.5f};
    EXPECT_GT(Share(p, middle, White), 0.15f);
    // The popup has gone: the ride shows undimmed around the count.
    EXPECT_GT(Share(p, shot.rects.at("OverlaySafeArea/PauseButton"), PopupBlue), 0.3f);
#endif
}

}  // namespace
