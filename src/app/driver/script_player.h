// Carries out a script against an engine: just before each frame, what is due goes into the
// input collector and the device. A pointer gesture spans frames and the lines after it wait
// until it is over. It owns no engine, runs no frames and writes no trace.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/driver/pointer_gesture.h"
#include "app/driver/script.h"

namespace engine {
class Engine;
}

namespace beetle {

class ScriptPlayer {
  public:
    enum class Next {
        Run,       // run the frame
        Finished,  // the script and its tail are over: run no more frames
        Failed,    // an action could not be carried out (see failure())
    };

    // Clock readings this close below a line's time count as reaching it, so that sums of
    // frame steps such as 30 x 1/60 reach 0.5.
    static constexpr double TimeTolerance = 1e-6;

    // When endAfterScript is false, only quit or the caller ends the run.
    ScriptPlayer(Script script, bool endAfterScript);

    // Before each frame: applies the lines whose time the unscaled clock has reached.
    Next BeforeFrame(engine::Engine& engine);
    // A quit ran just before the last frame: that frame was the last.
    bool quitAfterFrame() const { return quit_; }
    const std::string& failure() const { return failure_; }

  private:
    bool Apply(const ScriptAction& action, engine::Engine& engine);
    bool gestureUnderWay() const { return gestureStep_ < gesture_.size(); }

    Script script_;
    bool endAfterScript_;
    std::size_t next_ = 0;
    PointerGesture gesture_;
    std::size_t gestureStep_ = 0;
    std::vector<engine::Key> pressedKeys_;  // pressed for the coming frame, released after it
    bool quit_ = false;
    std::string failure_;
};

}  // namespace beetle
