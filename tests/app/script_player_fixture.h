// An engine with a UI canvas and a script player for the tests of this folder: scripts are
// parsed from text and played frame by frame, with the frame's input recorded as it was seen.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/driver/script_parser.h"
#include "app/driver/script_player.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_fixture.h"

namespace driver_testing {

// What one frame saw, from a component that runs in every frame.
struct SeenFrame {
    double unscaledTime = 0;
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    engine::Vec2 mouse;
    std::vector<engine::Key> keysDown, keysUp;
    engine::NetworkReachability reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
};

struct InputProbe : engine::Component {
    static constexpr int ExecutionOrder = -2000;  // before anything that could react
    std::vector<SeenFrame>* frames = nullptr;
    void Update() override {
        const engine::InputState& in = engine::Input::state();
        SeenFrame f;
        f.unscaledTime = gameObject().engine().time().unscaledTime;
        f.mouseDown = in.mouseDown;
        f.mouseHeld = in.mouseHeld;
        f.mouseUp = in.mouseUp;
        f.mouse = in.mousePosition;
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
            if (in.GetKeyDown(static_cast<engine::Key>(k)))
                f.keysDown.push_back(static_cast<engine::Key>(k));
            if (in.GetKeyUp(static_cast<engine::Key>(k)))
                f.keysUp.push_back(static_cast<engine::Key>(k));
        }
        f.reachability = engine::Application::internetReachability();
        frames->push_back(f);
    }
};

class PlayerTest : public ui_testing::UiTest {
  protected:
    PlayerTest() { Make("probe").AddComponent<InputProbe>().frames = &seen; }

    void Load(const std::string& text, bool endAfterScript = true) {
        beetle::ScriptParse parsed = beetle::ParseScript(text, "t.txt");
        ASSERT_EQ(parsed.error, "");
        player.emplace(std::move(parsed.script), endAfterScript);
    }
    // Plays until the player says the run is over, or for at most this many frames.
    beetle::ScriptPlayer::Next Play(int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            const auto next = player->BeforeFrame(engine());
            if (next != beetle::ScriptPlayer::Next::Run) return next;
            Step();
            if (player->quitAfterFrame()) return next;
        }
        return beetle::ScriptPlayer::Next::Run;
    }
    // The index of the first seen frame where the key went down or up, or -1.
    int FirstFrameWith(engine::Key key, bool down) const {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const auto& keys = down ? seen[i].keysDown : seen[i].keysUp;
            for (engine::Key k : keys)
                if (k == key) return static_cast<int>(i);
        }
        return -1;
    }
    // The last seen frames where the mouse went down and up (-1 where it never did).
    std::pair<int, int> PressAndRelease() const {
        int press = -1, release = -1;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].mouseDown) press = static_cast<int>(i);
            if (seen[i].mouseUp) release = static_cast<int>(i);
        }
        return {press, release};
    }

    std::optional<beetle::ScriptPlayer> player;
    std::vector<SeenFrame> seen;
};

}  // namespace driver_testing
