#include "scenes/car_engine_audio.h"

#include "platform/core/shared_instance.h"

namespace beetle {

engine::Ref<CarEngineAudio> CarEngineAudio::Instance;

void CarEngineAudio::ResetStatics() {
    Instance.Reset();
}

void CarEngineAudio::Awake() {
    engine::ClaimInstance(Instance, *this);
}

void CarEngineAudio::StartEngine() {
    if (_isRunning) return;
    _isRunning = true;
    if (!engineSource) return;
    engineSource->loop = true;
    engineSource->Play();
}

void CarEngineAudio::StopEngine() {
    _isRunning = false;
    if (engineSource) engineSource->Stop();
}

}  // namespace beetle
