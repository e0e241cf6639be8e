// The menu's leaderboard as a player sees it in the desktop window: a returning player opens
// the settings bar and presses the trophy; the popup shows the best three on their gold,
// silver and bronze blocks with their pictures, and the eleven players around this one in
// rows down the card, the hint about the visibility setting under them. Rendered by the GLES2
// device under a real (or virtual) display and read back. BEETLE_KEEP_SCREENSHOTS=FOLDER
// keeps the moment as leaderboard.png. Skips without a display.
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
#include "platform/sdk/leaderboard_file.h"
#include "platform/store/file_store.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/sound_manager.h"
#include "services/leaderboard_popup.h"
#include "services/play_services.h"
#endif

namespace {

using desktop_testing::Area;
using desktop_testing::Count;
using desktop_testing::HasDisplay;

using engine::Pixmap;
using engine::Rect;
using engine::Rgba;

bool Dark(Rgba c) {
    return c.r < 110 && c.g < 110 && c.b < 140;
}
bool Gold(Rgba c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}
bool Light(Rgba c) {
    return c.r > 215 && c.g > 220 && c.b > 230;
}

class LeaderboardWindow : public desktop_testing::WindowTest {
  protected:
    LeaderboardWindow() : WindowTest("beetle-leaderboard-") {}
    void TearDown() override { WindowTest::TearDown(); }
};

TEST_F(LeaderboardWindow, ThePodiumTheRowsAroundThePlayerAndTheirPicturesShow) {
#if BEETLE_DESKTOP
    // A returning player ranked ninth of twenty on a board kept in the data folder.
    {
        engine::FileStore store(folder);
        store.SetInt("userAge", 30);
        ASSERT_TRUE(store.Save());
        const char* names[] = {"Ada Quickturn",  "Bora Swerve",   "Cleo Lanehop",
                               "Deniz Drift",    "Emil Overtake", "Fatma Slipstream",
                               "Gus Roadrunner", "Hana Sunday",   "",
                               "Ivo Kerb",       "Jale Chicane",  "Kit Apex",
                               "Lale Hairpin",   "Mo Pitlane",    "Nil Tarmac",
                               "Oz Gearbox",     "Pia Brakes",    "Rauf Bumper",
                               "Sena Wheels",    "Tom Tyres"};
        std::vector<engine::sdk::LeaderboardRow> rows;
        for (int i = 0; i < 20; ++i) {
            const bool player = i == 8;
            rows.push_back({player ? "local-player" : "rival-" + std::to_string(i + 1),
                            player ? "You" : names[i], 2'400'000 - 115'000 * i,
                            static_cast<std::uint64_t>(i + 1), i != 5});
        }
        ASSERT_EQ(engine::sdk::SaveLeaderboard(folder, rows), "");
    }

    engine::HeadlessOptions run = GameRun(320, 5, beetle::AgeSelectSceneName);
    desktop_testing::Taps taps({{150, "Canvas/TopLeft/Settings/GearButton"},
                                {200, "Canvas/TopLeft/Settings/Items/LeaderboardButton"}});
    long frame = 0;
    run.beforeFrame = [&](engine::Engine& e) {
        taps.Before(e, frame + 1);
        return engine::HeadlessControl::Continue();
    };
    Pixmap shot;
    std::map<std::string, Rect> rects;
    std::vector<Rect> rows;
    std::vector<std::string> rowRanks;
    float spinnerAlpha = -1;
    run.afterFrame = [](engine::Engine&) { return engine::HeadlessControl::Continue(); };
    engine::DesktopOptions desk = Window(540, 960, false);
    desk.onFrameDrawn = [&](engine::Engine& e, const std::function<Pixmap()>& read) {
        if (++frame != run.frames) return;
        shot = read();
        const std::string card = "Canvas/LeaderboardPopup/Bar/Card";
        for (const std::string part :
             {"", "/Podium/Place1/Block", "/Podium/Place1/Avatar", "/Podium/Place1/Username",
              "/Podium/Place2/Avatar", "/Podium/Place3/Avatar", "/VisibilityWarning"})
            if (engine::GameObject* go = e.activeScene().Find(card + part))
                rects[part] = go->GetComponent<engine::RectTransform>()->WorldRect();
        const auto* popup = e.FindObjectOfType<beetle::LeaderboardPopup>();
        ASSERT_NE(popup, nullptr);
        spinnerAlpha = popup->progressBar->GetComponent<engine::FadeGroup>()->alpha;
        for (engine::Transform* row : popup->content->transform().children()) {
            rows.push_back(row->gameObject().GetComponent<engine::RectTransform>()->WorldRect());
            rowRanks.push_back(
                row->gameObject().GetComponent<beetle::LeaderboardPlayerItem>()->rankText->text);
        }
    };
    ASSERT_EQ(engine::RunDesktop(run, desk), 0);
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(rects.size(), 7u);

    EXPECT_EQ(rowRanks, (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                  "13", "14"}));
    const Rect card = rects.at("");
    EXPECT_GT(Count(shot, card, Light), Area(card) / 3) << "the card is up";
    const Rect block = rects.at("/Podium/Place1/Block");
    EXPECT_GT(Count(shot, block, Gold), Area(block) / 3) << "the winner's gold block";
    EXPECT_GT(Count(shot, rects.at("/Podium/Place1/Username"), Dark), 40) << "the winner's name";
    // The pictures have come: each place shows its player's coloured disc, not the grey
    // stand-in face.
    const auto coloured = [](Rgba c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90;
    };
    for (const char* avatar :
         {"/Podium/Place1/Avatar", "/Podium/Place2/Avatar", "/Podium/Place3/Avatar"}) {
        const Rect r = rects.at(avatar);
        EXPECT_GT(Count(shot, r, coloured), Area(r) / 4) << avatar;
    }
    EXPECT_EQ(spinnerAlpha, 0) << "the spinner has gone";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + rowRanks[i]);
        EXPECT_GE(rows[i].x, card.x);
        EXPECT_LE(rows[i].x + rows[i].width, card.x + card.width);
        EXPECT_GT(Count(shot, rows[i], Dark), Area(rows[i]) / 60) << "its rank, name and score";
    }
    // The player, ninth, stands out in the warm band of their own row (the sixth), and with
    // them on the board the hint about the visibility setting has nothing to explain.
    const auto warm = [](Rgba c) { return c.r > 200 && c.b < 150; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + rowRanks[i]);
        if (i == 5)
            EXPECT_GT(Count(shot, rows[i], warm), Area(rows[i]) / 3) << "the player's own row";
        else
            EXPECT_LT(Count(shot, rows[i], warm), Area(rows[i]) / 20);
    }
    const Rect hint = rects.at("/VisibilityWarning");
    EXPECT_EQ(Count(shot, hint, [](Rgba c) { return c.r < 140 && c.b < 170; }), 0)
        << "no hint: the player is in the list";
    Keep(shot, "leaderboard");
#endif
}

}  // namespace
