// A recorded ride played in an engine of its own, for a window to show: the engine set up from
// the recording (its device, clocks, generator and preferences), the game's ride scene loaded,
// and each step one recorded frame with its recorded delta. It keeps nothing on disk: neither
// its preferences nor its own recording go anywhere, so watching a ride changes no saved ride.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/sdk_setup.h"

namespace engine {

class Engine;
class RidePlayer;

class WatchedRide {
  public:
    // `rideScenes` registers the game's scenes and loads the ride's; `platform` and `sdk` as the
    // run's own engine has them (the SDK's data folder is not used). A refused file plays no
    // frame: see error().
    WatchedRide(std::string file, const std::function<void(Engine&)>& rideScenes,
                std::string platform, sdk::SdkSetup sdk);
    WatchedRide(const WatchedRide&) = delete;
    WatchedRide& operator=(const WatchedRide&) = delete;
    ~WatchedRide();

    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    // Runs the next recorded frame; false once every frame has run.
    bool Step();
    // The score the recording states.
    std::int64_t statedScore() const;
    // Ends the played ride (its engine goes, the ride's end with it) and gives the score it
    // came to: its own recording's stated score. None when the file was refused.
    std::optional<std::int64_t> Finish();

  private:
    std::string file_;  // the player reads it in place
    std::string error_;
    std::int64_t stated_ = 0;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RidePlayer> player_;
    std::shared_ptr<std::optional<std::int64_t>> played_ =
        std::make_shared<std::optional<std::int64_t>>();
};

}  // namespace engine
