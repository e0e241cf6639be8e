// Records the ride under way frame by frame: the game says when a ride begins (with its
// rules' version and the preferences it reads) and when it ends (with its final score); in
// between, every frame's delta, polled input, outside changes and delivered SDK answers go
// into the compact file. One per engine (Of); it knows nothing of the game, and it keeps
// the finished file only for its keeper (the data folder's, the page's storage).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/ride_recording.h"
#include "platform/replay/ride_writer.h"

namespace engine {

class Engine;

struct RideStart {
    std::uint32_t rulesVersion = 0;
    std::vector<RidePref> prefs;
};

class RideRecorder {
  public:
    // The engine's recorder, taking part in its frames from the first call on.
    static RideRecorder& Of(Engine& engine);

    // A ride begins: inside a frame, that frame is its first (its delta and clocks as the
    // frame found them); between frames, the next one. A ride under way is dropped.
    void Begin(RideStart start);
    // The ride ends with the score it states: the frames until the last whole one are its
    // (a frame under way, in which its scene went, is not), and the file goes to the keeper.
    // A ride that ran past what the reader takes (two hours) was given up and is not kept.
    void End(std::int64_t finalScore);
    bool recording() const { return recording_; }

    // Given each finished ride's file and header; a keeper that fails tells its own log.
    using Keeper = std::function<void(const std::string& file, const RideHeader& header)>;
    void KeepWith(Keeper keeper) { keeper_ = std::move(keeper); }
    // The last finished ride's file (empty before the first).
    const std::string& lastFile() const { return lastFile_; }

  private:
    struct Snapshot {
        RideHeader header;
        std::uint64_t answersScheduled = 0;
    };
    void Join(Engine& engine);
    Snapshot Take() const;
    void FrameBegin(double delta);
    void FrameEnd() { frameOpen_ = false; }
    void Start(const Snapshot& at, RideStart start);
    void OpenFrame();

    Engine* engine_ = nullptr;
    Keeper keeper_;
    std::string lastFile_;
    bool recording_ = false;
    bool givenUp_ = false;          // the ride under way is not recorded (RideLimits)
    bool frameOpen_ = false;        // between a frame's beginning and its outside services
    bool haveFrame_ = false;        // current_ is a frame of the ride
    Snapshot frameStart_;           // the clocks, generator and device as this frame began
    double frameDelta_ = 0;         // the delta this frame was handed
    std::vector<bool> frameFocus_;  // the focus changes it delivers
    RideHeader header_;
    RideFrame current_;
    RideScreen lastScreen_;
    NetworkReachability lastReach_ = NetworkReachability::ViaLocalAreaNetwork;
    std::uint64_t answerBase_ = 0;
    double rideSeconds_ = 0;  // the frames' deltas as the engine clamps them
    RideWriter writer_;
};

}  // namespace engine
