// How the stand-in app store's review service behaves: a struct the game, a test or the
// command line sets. The defaults hand out tickets and show the rating card, which the
// player dismisses after a moment, unless a person at the window is to do it.
#pragma once

#include "platform/sdk/review_types.h"

namespace engine::sdk {

struct ReviewSettings {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    bool personDismisses = false;  // else the card goes by itself after cardSeconds
    double cardSeconds = 1.5;      // real time
};

}  // namespace engine::sdk
