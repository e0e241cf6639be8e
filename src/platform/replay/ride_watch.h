// Where the game asks to watch the kept best ride: the run's host says whether it can show one
// (and where that ride is kept: a file, a page's storage), the game asks, the host takes the
// ask after the frame and plays the ride in place of the game until it ends; a kept ride of
// other rules than the game's counts as none. One per engine (Of); it plays nothing itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

class RideWatch {
  public:
    // Where the host keeps the best ride: whether one is kept now, and its file as read now
    // (none when it cannot be read).
    struct KeptRide {
        std::function<bool()> kept;
        std::function<std::optional<std::string>()> read;
    };
    // The best ride kept in a file (a data folder's best.ride).
    static KeptRide InFile(std::filesystem::path file);

    static RideWatch& Of(Engine& engine);

    // The host: where the best ride it can show is kept; never offered: no watching (headless
    // runs, a replay's own engine). With the rules the game plays (`rules`), only a kept ride
    // whose header reads as one of them is there to watch: one of other rules plays out
    // differently, and is as if none were kept.
    void Offer(KeptRide best, std::optional<std::uint32_t> rules = std::nullopt) {
        best_ = std::move(best);
        rules_ = rules;
    }
    // The game: whether there is a best ride to watch now (the kept file is read to tell).
    bool CanWatchBest() const;
    // The game: watch it once this frame is over (nothing when it cannot).
    void AskBest();
    // The host, after a frame: the asked ride's file, read now, once; none when nothing was
    // asked, it could not be read or it is of other rules now.
    std::optional<std::string> TakeAsk();

  private:
    bool Watchable(const std::string& file) const;

    KeptRide best_;
    std::optional<std::uint32_t> rules_;
    bool asked_ = false;
};

}  // namespace engine
