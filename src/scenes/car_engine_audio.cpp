#include "scenes/car_engine_audio.h"

#include "platform/core/authoring_check.h"
#include "platform/core/shared_instance.h"
#include "ride/beetle_controller.h"
#include "scenes/dynamic_sound_manager.h"

namespace beetle {

namespace {

// The car's speed over its top speed, or standstill while there is no car.
float NormalizedCarSpeed() {
    const engine::Ref<BeetleController>& car = BeetleController::Instance();
    return car ? car->GetNormalizedBeetleSpeed() : 0.0f;
}

}  // namespace

engine::Ref<CarEngineAudio>& CarEngineAudio::Instance() {
    return engine::SharedInstance<CarEngineAudio>();
}

float CarEngineAudio::PitchFor(float normalizedSpeed) {
    // Written so that NaN lands on standstill rather than passing through.
    const float t = normalizedSpeed > 0 ? (normalizedSpeed < 1 ? normalizedSpeed : 1.0f) : 0.0f;
    return MinPitch + (MaxPitch - MinPitch) * t;
}

void CarEngineAudio::Awake() {
    engine::ClaimInstance(Instance(), *this);
}

void CarEngineAudio::Validate(engine::AuthoringCheck& check) const {
    check.Expect(engineSource || GetComponent<engine::AudioSource>(), "engineSource",
                 "is not set, and no AudioSource is on the object");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
}

void CarEngineAudio::Start() {
    engine::AudioSource* source = Source();
    source->SetMute(DynamicSoundManager::Instance()->IsSfxMuted());
    // A hum that starts muted keeps this pitch, so it is one the car could have.
    source->pitch = PitchFor(NormalizedCarSpeed());
}

void CarEngineAudio::LateUpdate() {
    engine::AudioSource* source = Source();
    if (source->mute() || !source->isPlaying() || !BeetleController::Instance()) return;
    source->pitch = PitchFor(NormalizedCarSpeed());
}

void CarEngineAudio::StartEngine() {
    if (_isRunning) return;
    _isRunning = true;
    engine::AudioSource* source = Source();
    source->loop = true;
    source->Play();
}

void CarEngineAudio::StopEngine() {
    _isRunning = false;
    Source()->Stop();
}

engine::AudioSource* CarEngineAudio::Source() {
    if (!engineSource) engineSource = GetComponent<engine::AudioSource>();
    return engineSource.get();
}

}  // namespace beetle
