// The car's engine hum: one looping source switched on when the ride runs and off when the
// game pauses. Shared instance; no pitch following the speed yet.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class CarEngineAudio : public engine::Component {
  public:
    static engine::Ref<CarEngineAudio> Instance;
    static void ResetStatics();

    engine::Ref<engine::AudioSource> engineSource;

    void Awake() override;

    // Starts the hum looping; an engine already running goes on without a restart.
    void StartEngine();
    void StopEngine();
    bool isRunning() const { return _isRunning; }

  private:
    bool _isRunning = false;
};

}  // namespace beetle
