// The player's hands on the SDK stand-ins' own screens. While the full-screen ad or the rating
// card covers the game, the frame's input is theirs: a press and release on one control works
// it (the ad's close and its advertiser button; the card's stars, "Not now" and "Submit"),
// Escape closes what may be closed, Enter submits the stars, and the game sees no input at
// all, as it would behind another app's screen. Banners take nothing.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace engine {
struct InputState;
}

namespace engine::sdk {

class AdNetwork;
class ReviewStore;

class SdkScreenInput {
  public:
    // True when a screen covered the game this frame; `input` is then emptied.
    bool Take(AdNetwork& ads, ReviewStore& review, InputState& input, int screenWidth,
              int screenHeight);

  private:
    std::optional<Vec2> pressedAt_;  // where the press under way began on a covering screen
};

}  // namespace engine::sdk
