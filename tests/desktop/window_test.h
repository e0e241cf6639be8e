// What every window test starts from: it skips without a display or a desktop build, gets a
// fresh data folder of its own (gone afterwards), and can keep a read-back frame as a PNG in
// the folder BEETLE_KEEP_SCREENSHOTS names, for a person to look at. It starts the game in the
// test window and taps controls the way a player's mouse would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/render/pixmap.h"
#include "platform/render/png_writer.h"
#include "screen_pixels.h"

#if BEETLE_DESKTOP
#include "content/game_scenes.h"
#include "content/placeholder_art.h"
#include "platform/backend/desktop/desktop_runner.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#endif

namespace desktop_testing {

class WindowTest : public testing::Test {
  protected:
    // `prefix` names the data folder, so a folder left behind says whose it was.
    explicit WindowTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
#if !BEETLE_DESKTOP
        GTEST_SKIP() << "built without GLFW and GLES2";
#endif
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(seed()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // As NAME.png, when BEETLE_KEEP_SCREENSHOTS is set.
    static void Keep(const engine::Pixmap& frame, const std::string& name) {
        if (const char* keep = std::getenv("BEETLE_KEEP_SCREENSHOTS"))
            engine::WritePng(frame, std::string(keep) + "/" + name + ".png");
    }

#if BEETLE_DESKTOP
    // The game's scenes, started at `scene`, with this test's data folder.
    engine::HeadlessOptions GameRun(long frames, std::uint64_t seed, std::string_view scene) const {
        engine::HeadlessOptions run;
        run.frames = frames;
        run.seed = seed;
        run.dataDir = folder.string();
        run.setup = [scene = std::string(scene)](engine::Engine& e) {
            beetle::RegisterGameScenes(e);
            e.LoadScene(scene);
        };
        return run;
    }
    // A muted window of this size whose last frame goes into the data folder (the fixed step:
    // the same each run); `placeholderRoad` gives the road a plain picture instead of the
    // game's materials.
    engine::DesktopOptions Window(int width, int height, bool placeholderRoad) const {
        engine::DesktopOptions desk;
        desk.window.width = width;
        desk.window.height = height;
        desk.mute = true;
        desk.screenshot = (folder / "last.png").string();
        if (placeholderRoad)
            desk.materialTexture = [road = beetle::PlaceholderSprite("road", 256, 256)](
                                       std::string_view) { return road->Pixels(); };
        return desk;
    }
#endif

    std::filesystem::path folder;

  private:
    std::string prefix_;
};

#if BEETLE_DESKTOP
// Taps at the centre of an object in the active scene at a frame: pressed before that frame,
// lifted before the next. A path the scene lacks fails the test.
class Taps {
  public:
    explicit Taps(std::map<long, std::string> at) : at_(std::move(at)) {}
    // Before frame `frame` (counted from 1).
    void Before(engine::Engine& e, long frame) {
        auto& in = e.inputCollector();
        if (pressed_) {
            in.MouseButton(false);
            pressed_ = false;
        }
        const auto tap = at_.find(frame);
        if (tap == at_.end()) return;
        engine::GameObject* go = e.activeScene().Find(tap->second);
        EXPECT_NE(go, nullptr) << tap->second;
        if (!go) return;
        in.MouseMove(go->GetComponent<engine::RectTransform>()->WorldRect().center());
        in.MouseButton(true);
        pressed_ = true;
    }

  private:
    std::map<long, std::string> at_;
    bool pressed_ = false;
};
#endif

}  // namespace desktop_testing
