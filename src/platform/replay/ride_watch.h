// Where the game asks to watch the kept best ride: the run's host says whether it can show one
// (and where that ride is kept), the game asks, the host takes the ask after the frame and plays
// the ride in place of the game until it ends. One per engine (Of); it plays nothing itself.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class Engine;

class RideWatch {
  public:
    static RideWatch& Of(Engine& engine);

    // The host: the best ride's file, which it can show; never offered: no watching (headless
    // runs, a replay's own engine).
    void Offer(std::filesystem::path bestRide) { bestRide_ = std::move(bestRide); }
    // The game: whether there is a best ride to watch now.
    bool CanWatchBest() const;
    // The game: watch it once this frame is over (nothing when it cannot).
    void AskBest();
    // The host, after a frame: the ride asked for, once.
    std::optional<std::filesystem::path> TakeAsk();

  private:
    std::filesystem::path bestRide_;
    bool asked_ = false;
};

}  // namespace engine
