#include "ride/time_manager.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "scenes/car_engine_audio.h"

namespace beetle {

engine::Ref<TimeManager> TimeManager::Instance;

void TimeManager::ResetStatics() {
    Instance.Reset();
}

void TimeManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void TimeManager::PauseGame() {
    if (CarEngineAudio::Instance) CarEngineAudio::Instance->StopEngine();
    engine::Time::SetTimeScale(0);
    _isCounting = false;
}

void TimeManager::GameStarted() {
    engine::Time::SetTimeScale(1);
    _isCounting = true;
}

void TimeManager::ExtraTimeCollected(CollectibleType, std::shared_ptr<const engine::Sprite>,
                                     engine::Vec3, int) {}

}  // namespace beetle
