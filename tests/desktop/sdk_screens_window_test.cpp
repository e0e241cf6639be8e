// The outside services' own screens as a player sees them in the desktop window: the banner
// strip under the ride, a rewarded ad's card with its countdown and then its close control,
// and the rating card with its stars. Each is read back from the GLES2 frame and pressed
// through the engine's input, as the window's mouse gives it. With BEETLE_KEEP_SCREENSHOTS set
// to a folder, the frames are kept there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/render/pixmap.h"
#include "window_test.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/core/engine.h"
#include "platform/render/png_writer.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/sdk/sdk_screen_layout.h"
#include "platform/store/file_store.h"
#include "services/ad_manager.h"
#endif

namespace {

using desktop_testing::HasDisplay;
using desktop_testing::Share;

using engine::Pixmap;
using engine::Rect;
using engine::Rgba;

bool Navy(Rgba c) {
    return c.r < 40 && c.g < 50 && c.b > 45 && c.b < 90;
}
bool SdkGreen(Rgba c) {
    return c.g > 170 && c.g > c.r + 60 && c.g > c.b + 40;
}
bool Yellow(Rgba c) {
    return c.r > 230 && c.g > 180 && c.b < 100;
}
bool SdkWhite(Rgba c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool Pale(Rgba c) {
    return c.r > 190 && c.r < 215 && c.b > 200 && c.b < 225;
}
bool SdkBlue(Rgba c) {
    return c.b > 200 && c.r < 60 && c.g > 90 && c.g < 140;
}

constexpr int ScreenWidth = 540;
constexpr int ScreenHeight = 960;

class SdkScreensWindow : public desktop_testing::WindowTest {
  protected:
    SdkScreensWindow() : WindowTest("beetle-sdk-") {}
    void TearDown() override { WindowTest::TearDown(); }

#if BEETLE_DESKTOP
    // The ride of a returning player in a 540x960 window, with a person at the window to close
    // ads and cards; `at` acts before the frames it names, and the frames of `shots` are kept.
    std::map<long, Pixmap> Run(long frames, std::map<long, std::function<void(engine::Engine&)>> at,
                               std::set<long> shots) {
        engine::FileStore store(folder);
        store.SetInt("tutorialShown", 1);
        store.SetInt("userAge", 30);
        EXPECT_TRUE(store.Save());
        std::map<long, Pixmap> kept;
        engine::HeadlessOptions run = GameRun(frames, 7, beetle::MainSceneName);
        run.sdk.ads.viewer = engine::sdk::AdViewer::Person;
        run.sdk.review.personDismisses = true;
        long frame = 0;
        run.beforeFrame = [&](engine::Engine& e) {
            if (auto it = at.find(frame + 1); it != at.end()) it->second(e);
            return engine::HeadlessControl{};
        };
        engine::DesktopOptions desk = Window(ScreenWidth, ScreenHeight, true);
        desk.onFrameDrawn = [&](engine::Engine&, const std::function<Pixmap()>& read) {
            if (shots.contains(++frame)) kept[frame] = read();
        };
        code = engine::RunDesktop(run, desk);
        return kept;
    }

    // A press on the frame named and its release on the next, at `p` in screen pixels.
    static void Tap(std::map<long, std::function<void(engine::Engine&)>>& at, long frame,
                    engine::Vec2 p) {
        at[frame] = [p](engine::Engine& e) {
            e.inputCollector().MouseMove(p);
            e.inputCollector().MouseButton(true);
        };
        at[frame + 1] = [](engine::Engine& e) { e.inputCollector().MouseButton(false); };
    }
#endif

    int code = -1;
};

TEST_F(SdkScreensWindow, ARewardedAdCoversTheRideCountsDownPaysAndClosesOnItsControl) {
#if BEETLE_DESKTOP
    const engine::sdk::AdCardLayout card = engine::sdk::LayOutAdCard(ScreenWidth, ScreenHeight);
    bool shown = false;
    std::map<long, std::function<void(engine::Engine&)>> at;
    // The ads have loaded a second into the ride; the banner shows at once.
    at[100] = [&](engine::Engine& e) {
        shown = e.sdk().ads().screen().banners.size() == 1;
        beetle::AdManager::Instance()->ShowAd(beetle::AdManager::AdUnit::DoubleTheScore);
    };
    // Five seconds of countdown later the reward is in and the close control is there.
    Tap(at, 440, card.close.center());
    // An interstitial next: its countdown stands where its close control will be.
    at[470] = [](engine::Engine&) {
        beetle::AdManager::Instance()->ShowAd(beetle::AdManager::AdUnit::LevelFinished);
    };
    const auto shots = Run(490, at, {90, 130, 430, 460, 490});
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(shown) << "no banner under the ride";
    for (const auto& [frame, shot] : shots)
        Keep(shot, "sdk_ad_" + std::to_string(frame));

    const Pixmap& ride = shots.at(90);
    EXPECT_GT(Share(ride, {0, 2, ScreenWidth, 12}, SdkWhite), 0.5f)
        << "the banner strip at the bottom";
    EXPECT_LT(Share(ride, {0, 0, ScreenWidth, ScreenHeight}, Navy), 0.05f);

    const Pixmap& counting = shots.at(130);
    EXPECT_GT(Share(counting, {0, 0, ScreenWidth, ScreenHeight}, Navy), 0.45f)
        << "the card covers the ride";
    EXPECT_GT(Share(counting, card.learnMore, SdkGreen), 0.6f);
    EXPECT_GT(Share(counting, card.badge, Yellow), 0.4f);
    EXPECT_GT(Share(counting, card.close, SdkWhite), 0.4f) << "a rewarded ad can be left at once";
    EXPECT_GT(Share(counting, card.status, Yellow), 0.02f) << "the reward still to come";

    const Pixmap& paid = shots.at(430);
    EXPECT_GT(Share(paid, card.progress, Yellow), 0.9f) << "the countdown's bar has run full";
    EXPECT_GT(Share(paid, card.close, SdkWhite), 0.4f) << "the close control";
    EXPECT_GT(Share(paid, card.status, SdkGreen), 0.02f) << "the reward is earned";

    const Pixmap& after = shots.at(460);
    EXPECT_LT(Share(after, {0, 0, ScreenWidth, ScreenHeight}, Navy), 0.05f)
        << "closed on its control";

    const Pixmap& interstitial = shots.at(490);
    EXPECT_GT(Share(interstitial, {0, 0, ScreenWidth, ScreenHeight}, Navy), 0.45f);
    EXPECT_LT(Share(interstitial, card.close, SdkWhite), 0.1f)
        << "a countdown, not the close control";
    EXPECT_GT(Share(interstitial, card.close, [](Rgba c) { return c.r > 200 && c.b > 200; }), 0.02f)
        << "its seconds";
    EXPECT_LT(Share(interstitial, card.status, Yellow), 0.01f) << "no reward to wait for";
#endif
}

TEST_F(SdkScreensWindow, TheRatingCardTakesAStarAndGoesOnSubmit) {
#if BEETLE_DESKTOP
    const engine::sdk::RatingCardLayout card =
        engine::sdk::LayOutRatingCard(ScreenWidth, ScreenHeight);
    std::vector<int> ratings;
    std::map<long, std::function<void(engine::Engine&)>> at;
    at[60] = [](engine::Engine& e) {
        e.sdk().review().RequestReviewFlow().OnCompleted(
            [&e](const engine::sdk::ReviewRequestResult& r) {
                if (r.info) e.sdk().review().LaunchReviewFlow(*r.info);
            });
    };
    Tap(at, 90, card.stars[3].center());
    Tap(at, 110, card.submit.center());
    at[130] = [&](engine::Engine& e) { ratings = e.sdk().review().ratings(); };
    const auto shots = Run(130, at, {80, 100, 125});
    ASSERT_EQ(code, 0);
    for (const auto& [frame, shot] : shots)
        Keep(shot, "sdk_rating_" + std::to_string(frame));

    const Pixmap& asked = shots.at(80);
    EXPECT_GT(Share(asked, card.card, SdkWhite), 0.5f) << "the card";
    EXPECT_GT(Share(asked, card.title, [](Rgba c) { return c.r < 80 && c.g < 80; }), 0.03f)
        << "its title";
    for (const Rect star : card.stars)
        EXPECT_GT(Share(asked, star, Pale), 0.25f) << "no star yet";
    EXPECT_LT(Share(asked, card.submit, SdkBlue), 0.2f) << "submit waits for a star";

    const Pixmap& chosen = shots.at(100);
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(Share(chosen, card.stars[static_cast<std::size_t>(i)], i < 4 ? Yellow : Pale),
                  0.25f)
            << "star " << i + 1;
    EXPECT_GT(Share(chosen, card.submit, SdkBlue), 0.6f);

    EXPECT_LT(Share(shots.at(125), card.card, SdkWhite), 0.3f) << "gone on submit";
    EXPECT_EQ(ratings, (std::vector<int>{4}));
#endif
}

}  // namespace
