#include "platform/backend/watched_ride.h"

#include <utility>

#include "platform/audio/recording_mixer.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_player.h"
#include "platform/replay/ride_recorder.h"
#include "platform/replay/ride_rules.h"

namespace engine {

WatchedRide::WatchedRide(std::string file, std::string platform, sdk::SdkSetup sdk,
                         std::optional<std::uint32_t> rules)
    : file_(std::move(file)) {
    EngineSetup setup;
    setup.device.platform = std::move(platform);
    setup.sdk = std::move(sdk);
    setup.sdk.dataFolder.clear();  // the watched ride's leaderboard and reports stay in memory
    engine_ = std::make_unique<Engine>(std::move(setup));
    engine_->log().echo = false;
    // The played ride is recorded too, from its first frame, so that its end states its score;
    // the file is kept nowhere.
    RideRecorder::Of(*engine_).KeepWith(
        [played = played_](const std::string&, const RideHeader& header) {
            *played = header.finalScore;
        });
    player_ = std::make_unique<RidePlayer>(*engine_, file_);
    error_ = player_->error();
    // A ride of other rules would play out as another ride, to another score.
    if (error_.empty() && rules) error_ = OtherRulesRefusal(player_->header(), *rules);
    if (!error_.empty()) return;
    stated_ = player_->header().finalScore;
    frames_ = player_->header().frames;
    PrepareForRide(*engine_, player_->header());
}

void WatchedRide::Begin(const RideScenes& rideScenes, Engine& run,
                        std::unique_ptr<AudioOut> sound) {
    // Before the scene is built, so that nothing it plays from its first frame is lost.
    engine_->audio().SetOut(std::move(sound));
    rideScenes(*engine_, run);
}

WatchedRide::~WatchedRide() {
    player_.reset();  // its hooks go quiet before the engine goes
    engine_.reset();
}

bool WatchedRide::Step() {
    return player_ && error_.empty() && player_->error().empty() && player_->Step();
}

std::unique_ptr<AudioOut> WatchedRide::TakeSound() {
    return engine_->audio().SetOut(std::make_unique<RecordingMixer>());
}

std::uint64_t WatchedRide::framesPlayed() const {
    return player_ ? player_->framesPlayed() : 0;
}

std::optional<std::int64_t> WatchedRide::Finish() {
    player_.reset();
    engine_.reset();
    return *played_;
}

std::int64_t WatchedRide::statedScore() const {
    return stated_;
}

}  // namespace engine
