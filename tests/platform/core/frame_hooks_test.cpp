// The frame's phase hooks: each runs at its place among the frame's steps, what runs right
// after input is polled can take the input from the game, and while a hook says the game is
// covered only real time moves, the hooks still run and the sound holds.
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Writes the game's side of the frame into the log that the fixture's hooks also write to, so one
// list shows their order. The pointer is used unchecked and must be set before the first Update.
struct Seen : engine::Component {
    std::vector<std::string>* out = nullptr;
    bool sawPress = false;
    void Update() override {
        out->push_back("Update");
        sawPress = sawPress || engine::Input::GetMouseButtonDown();
        // Posted work runs later in the same frame, after the late-update hook. A frame without
        // Update posts nothing.
        engine::MainThread::Post([this] { out->push_back("Dispatched"); });
    }
    void LateUpdate() override { out->push_back("LateUpdate"); }
};

class FrameHooksTest : public EngineTest {
  protected:
    // One frame runs before the hooks are registered and its entries are cleared, so each test
    // begins with an empty log.
    FrameHooksTest() {
        seen_ = &Make("seen").AddComponent<Seen>();
        seen_->out = &log_;
        Step(1);
        log_.clear();
        auto& hooks = engine().frameHooks();
        // The flag is read through the captured fixture at each call, so a test can switch it
        // between frames without registering again.
        hooks.OnCoversGame([this] { return covered_; });
        hooks.OnAfterInput([this](engine::InputState& input, const engine::DeviceInfo& device) {
            log_.push_back("AfterInput");
            EXPECT_EQ(device.screenWidth, engine().device().screenWidth);
            // The state comes by reference, so emptying it here is what hides the press from the
            // Update that follows.
            if (takeInput_) input = {};
        });
        hooks.OnAfterLateUpdate([this] { log_.push_back("AfterLateUpdate"); });
    }

    Seen* seen_ = nullptr;
    std::vector<std::string> log_;
    bool covered_ = false;
    bool takeInput_ = false;
};

TEST_F(FrameHooksTest, EachHookRunsAtItsPlaceInTheFrame) {
    Step(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"AfterInput", "Update", "LateUpdate",
                                              "AfterLateUpdate", "Dispatched"}));
}

TEST_F(FrameHooksTest, WhatRunsAfterInputSeesThePressAndMayTakeItFromTheGame) {
    for (const bool take : {false, true}) {
        takeInput_ = take;
        seen_->sawPress = false;
        engine().inputCollector().MouseMove({10, 10});
        engine().inputCollector().MouseButton(true);
        Step(1);
        // The release gets its own frame so that the second round's press is a new one and not a
        // button still held.
        engine().inputCollector().MouseButton(false);
        Step(1);
        EXPECT_EQ(seen_->sawPress, !take) << take;
    }
}

TEST_F(FrameHooksTest, ACoveredFrameMovesRealTimeOnlyAndStillRunsTheHooks) {
    covered_ = true;
    const float gameTime = engine::Time::time();
    const float unscaled = engine::Time::unscaledTime();
    const float real = engine::Time::realtimeSinceStartup();
    Step(3);
    // Two entries for each of three frames: Update and LateUpdate are skipped, and with no Update
    // nothing is posted to dispatch.
    EXPECT_EQ(log_, (std::vector<std::string>{"AfterInput", "AfterLateUpdate", "AfterInput",
                                              "AfterLateUpdate", "AfterInput", "AfterLateUpdate"}));
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(engine::Time::unscaledTime(), unscaled);
    EXPECT_GT(engine::Time::realtimeSinceStartup(), real);
    EXPECT_EQ(engine::Time::deltaTime(), 0);
    EXPECT_TRUE(engine().audio().paused());

    covered_ = false;
    log_.clear();
    Step(1);
    // The five entries of an ordinary frame are back as soon as the cover is gone.
    EXPECT_EQ(log_.size(), 5u);
    EXPECT_GT(engine::Time::time(), gameTime);
    EXPECT_FALSE(engine().audio().paused());
}

}  // namespace
