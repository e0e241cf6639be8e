// The car's engine hum: one looping source, switched on when the ride runs and off when it
// pauses or ends, its pitch rising from MinPitch at standstill to MaxPitch at top speed.
// It takes the effects' mute state once, at its start; later switching waits for the next ride.
// Shared instance of the ride.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class CarEngineAudio : public engine::Component {
  public:
    // After the scene's sound manager has read the mute choice, before the car starts the ride.
    static constexpr int ExecutionOrder = -40;
    static constexpr float MinPitch = 1.2f;
    static constexpr float MaxPitch = 2.2f;

    // The current engine's one CarEngineAudio.
    static engine::Ref<CarEngineAudio>& Instance();

    // The pitch at a speed over the top speed; below 0 (or not a number) counts as
    // standstill, above 1 as top speed.
    static float PitchFor(float normalizedSpeed);

    // The looping source of the hum (clip and loop set in the scene); when left empty, the
    // source on this object.
    engine::Ref<engine::AudioSource> engineSource;

    void Awake() override;
    // Its source, and the ride's sound whose effects' mute it copies.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    // After the routines, so the pitch hears this frame's speed, not the last one's.
    void LateUpdate() override;

    // Starts the hum looping; an engine already running goes on without a restart.
    void StartEngine();
    void StopEngine();
    bool isRunning() const { return _isRunning; }

  private:
    engine::AudioSource* Source();

    bool _isRunning = false;
};

}  // namespace beetle
