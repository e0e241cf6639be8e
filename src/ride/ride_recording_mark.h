// Marks the ride scene's life for the engine's ride recorder: the ride begins when the scene
// is built (the rules' version and the preferences the ride reads go into the header) and
// ends when the scene goes, after the result screen and its doubling, with the score the
// result screen states. It records nothing itself; the first object of the ride scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/replay/ride_recording.h"

namespace beetle {

class RideRecordingMark : public engine::Component {
  public:
    // Raised whenever the same recorded input would play out differently in a ride.
    static constexpr std::uint32_t RulesVersion = 2;  // 2: the ride starts its services again

    // The preferences the ride reads, as they stand now (those set only).
    static std::vector<engine::RidePref> RidePrefs();

    // The ride's level manager, whose result screen states the score.
    void Validate(engine::AuthoringCheck& check) const override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace beetle
