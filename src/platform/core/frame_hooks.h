// The frame's phase hooks: what outside the core takes part in every frame, at fixed points of
// Engine::Frame (the SDK hub registers here when the engine makes it). The frame calls them by
// phase and knows nothing of what they do; they are no place for game code, which has components.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/device.h"
#include "platform/input/input_state.h"

namespace engine {

class FrameHooks {
  public:
    // Whether something lies in front of the game (a full-screen ad): while any says so as a
    // frame begins, only real time moves, and sound holds while one does at its end.
    using CoversGame = std::function<bool()>;
    // First thing in the frame, with the seconds the run loop handed it (a ride's recorder).
    using FrameBegin = std::function<void(double realDelta)>;
    // Right after the input is polled, before any other hook: sees (or puts in place) what
    // the collector gave, as the player made it (a ride's recorder, a replay).
    using InputPolled = std::function<void(InputState& input)>;
    // Right after this frame's input is polled, before the UI sees it; may take it all.
    using AfterInput = std::function<void(InputState& input, const DeviceInfo& device)>;
    // After LateUpdate's place in the frame (covered frames too), before the dispatcher drains.
    using AfterLateUpdate = std::function<void()>;

    void OnCoversGame(CoversGame hook) { covers_.push_back(std::move(hook)); }
    void OnFrameBegin(FrameBegin hook) { frameBegin_.push_back(std::move(hook)); }
    void OnInputPolled(InputPolled hook) { inputPolled_.push_back(std::move(hook)); }
    void OnAfterInput(AfterInput hook) { afterInput_.push_back(std::move(hook)); }
    void OnAfterLateUpdate(AfterLateUpdate hook) { afterLateUpdate_.push_back(std::move(hook)); }
    // Drops every hook (before what they call goes).
    void Clear() { *this = {}; }

    // Each kind runs in registration order.
    bool GameCovered() const {
        for (const auto& covers : covers_)
            if (covers()) return true;
        return false;
    }
    void RunFrameBegin(double realDelta) const {
        for (const auto& hook : frameBegin_)
            hook(realDelta);
    }
    void RunInputPolled(InputState& input) const {
        for (const auto& hook : inputPolled_)
            hook(input);
    }
    void RunAfterInput(InputState& input, const DeviceInfo& device) const {
        for (const auto& hook : afterInput_)
            hook(input, device);
    }
    void RunAfterLateUpdate() const {
        for (const auto& hook : afterLateUpdate_)
            hook();
    }

  private:
    std::vector<CoversGame> covers_;
    std::vector<FrameBegin> frameBegin_;
    std::vector<InputPolled> inputPolled_;
    std::vector<AfterInput> afterInput_;
    std::vector<AfterLateUpdate> afterLateUpdate_;
};

}  // namespace engine
