// What the server asks of a ride's recording before it ranks anything: the score the ride
// comes to when played again, or why it is refused. The interface lets the API be tested and
// benched apart from the game's simulation; it neither stores nor ranks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// What the server knows of the player that bounds their ride before it is played.
struct RideBounds {
    // The wall time since the player's previous accepted ride: a ride that took longer was
    // played on a slowed-down clock. None before the first.
    std::optional<double> atMostSeconds;
};

struct Verdict {
    bool accepted = false;
    std::int64_t score = 0;  // the replayed ride's, when accepted
    // When refused: a reason code for the client and the metrics (unreadable, rules_version,
    // too_long, too_fast, not_finished, tampered) and a line for people.
    std::string reason;
    std::string detail;
    // When the replay doubled its score through the double-the-score ad: the frames the ride
    // had recorded as that reward came, which its reward token must name.
    std::optional<std::uint64_t> doubledAtFrames;
};

class ScoreVerifier {
  public:
    virtual ~ScoreVerifier() = default;
    // May be called from several threads at once.
    virtual Verdict Verify(std::string_view recording, const RideBounds& bounds) = 0;
};

}  // namespace server
