#include "services/play_services.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/shared_instance.h"

namespace beetle {

engine::Ref<PlayServices> PlayServices::Instance;

void PlayServices::ResetStatics() {
    Instance.Reset();
}

void PlayServices::Awake() {
    engine::ClaimInstance(Instance, *this);
}

void PlayServices::ReportScore(int score) {
    _lastReportedScore = score;
    ++_reportCount;
    engine::Log::Info("score reported: " + std::to_string(score));
}

}  // namespace beetle
