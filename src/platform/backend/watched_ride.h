// A recorded ride played in an engine of its own, for a window to show: the engine set up from
// the recording (its device, clocks, generator and preferences), the game's ride scene loaded,
// and each step one recorded frame with its recorded delta; it plays through the sound output
// it is lent and gives it back. It keeps nothing on disk: neither its preferences nor its own
// recording go anywhere, so watching a ride changes no saved ride.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/run_options.h"
#include "platform/sdk/sdk_setup.h"

namespace engine {

class AudioOut;
class Engine;
class RidePlayer;

class WatchedRide {
  public:
    // `platform` and `sdk` as the run's own engine has them (the SDK's data folder is not
    // used); `rules`, the rules the game plays a ride by (none: any). A refused file (one of
    // other rules too) plays no frame and loads nothing: see error().
    WatchedRide(std::string file, std::string platform, sdk::SdkSetup sdk,
                std::optional<std::uint32_t> rules);
    WatchedRide(const WatchedRide&) = delete;
    WatchedRide& operator=(const WatchedRide&) = delete;
    ~WatchedRide();

    const std::string& error() const { return error_; }
    // Before the first step of an accepted file: the ride plays through `sound` (the run's
    // output, lent for the watch; null keeps its own silent one) and `rideScenes` loads it,
    // from the run's engine `run`.
    void Begin(const RideScenes& rideScenes, Engine& run, std::unique_ptr<AudioOut> sound);
    Engine& engine() { return *engine_; }
    // Runs the next recorded frame; false once every frame has run.
    bool Step();
    // Hands back the output the ride plays through (the one lent, or one a host gave it since),
    // its voices let go of; the ride goes on silent.
    std::unique_ptr<AudioOut> TakeSound();
    // The score the recording states, its frames, and how many of them have run.
    std::int64_t statedScore() const;
    std::uint64_t frames() const { return frames_; }
    std::uint64_t framesPlayed() const;
    // Ends the played ride (its engine goes, the ride's end with it) and gives the score it
    // came to: its own recording's stated score. None when the file was refused.
    std::optional<std::int64_t> Finish();

  private:
    std::string file_;  // the player reads it in place
    std::string error_;
    std::int64_t stated_ = 0;
    std::uint64_t frames_ = 0;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RidePlayer> player_;
    std::shared_ptr<std::optional<std::int64_t>> played_ =
        std::make_shared<std::optional<std::int64_t>>();
};

}  // namespace engine
