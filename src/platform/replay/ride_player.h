// Plays a recorded ride into a fresh engine: the header sets the generator, the clocks, the
// device and the preferences the ride read; then each frame gets the recorded delta, input,
// focus, network and screen changes, and the SDK answers the recording delivered in it. The
// game loads its own ride scene; the player takes no other input and decides nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/replay/ride_reader.h"

namespace engine {

class Engine;

// Puts the engine where the recorded ride found its own (call before its first frame).
void PrepareForRide(Engine& engine, const RideHeader& header);

class RidePlayer {
  public:
    // `file` must outlive the player; a refused file plays no frame (check error()).
    RidePlayer(Engine& engine, std::string_view file);
    RidePlayer(const RidePlayer&) = delete;
    RidePlayer& operator=(const RidePlayer&) = delete;
    ~RidePlayer();

    const RideHeader& header() const { return reader_.header(); }
    const std::string& error() const { return reader_.error(); }
    // Runs the next recorded frame; false once every frame has run (or the file failed).
    bool Step();
    std::uint64_t framesPlayed() const { return reader_.framesRead(); }

  private:
    // What the engine's hooks read, which outlive the player: once it goes, they let the
    // collector's input through again.
    struct Playing {
        bool on = true;
        RideFrame frame;
        std::uint64_t answerBase = 0;
    };

    Engine& engine_;
    RideReader reader_;
    std::shared_ptr<Playing> playing_ = std::make_shared<Playing>();
};

}  // namespace engine
