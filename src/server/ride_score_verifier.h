// Verifies a recording with the game's own simulation: a fresh engine per ride with the
// game's scenes, the recording's header set into it, every frame played through RidePlayer
// (PlayRecording), and the score the replayed ride comes to. The stated
// score only decides whether the file was tampered with; the replayed one is ranked. It does
// not check the reward token of a doubled score yet.
// A ride's wall time is the sum of the deltas the run loop handed its frames.
#pragma once

#include <cstdint>

#include "server/score_verifier.h"

namespace server {

struct RideRules {
    std::uint32_t rulesVersion = 0;  // the game's, as this server was built with it
    // The longest ride the server plays, in frames: a ride lasts a few minutes.
    std::uint64_t maxFrames = 200000;
};

class RideScoreVerifier : public ScoreVerifier {
  public:
    explicit RideScoreVerifier(RideRules rules) : rules_(rules) {}
    Verdict Verify(std::string_view recording, const RideBounds& bounds) override;

  private:
    RideRules rules_;
};

// The rules this build of the game plays by.
RideRules GameRideRules();

}  // namespace server
