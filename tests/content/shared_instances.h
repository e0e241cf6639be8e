// Clears what the game's scenes keep past their engine (the ride's managers, the sound
// managers, the services), so each test starts a fresh game. Tests only; it makes no engine.
#pragma once

#include "ride/ride_fixture.h"
#include "scenes/sound_manager.h"
#include "services/play_services.h"
#include "services/review_presenter.h"

namespace content_testing {

inline void ResetSharedInstances() {
    ride_testing::ResetRideStatics();
    beetle::SoundManager::ResetStatics();
    beetle::PlayServices::ResetStatics();
    beetle::ReviewPresenter::ResetStatics();
}

}  // namespace content_testing
