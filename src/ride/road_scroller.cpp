#include "ride/road_scroller.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "ride/beetle_controller.h"

namespace beetle {

engine::Renderer& RoadScroller::FindRenderer() {
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
    return *_renderer;
}

void RoadScroller::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::Renderer>() != nullptr, "engine::Renderer");
    check.RequireInstance(BeetleController::Instance() != nullptr, "BeetleController");
}

void RoadScroller::Start() {
    BeetleController::OnBeetleSpeedChanged().Add(*this, &RoadScroller::BeetleSpeedChanged);
    _rendererLength = FindRenderer().bounds().size().z;
    UpdateUvSpeed(BeetleController::Instance()->GetBeetleSpeed());
}

void RoadScroller::BeetleSpeedChanged(float beetleSpeed, float) {
    UpdateUvSpeed(beetleSpeed);
}

void RoadScroller::UpdateUvSpeed(float beetleSpeed) {
    // A road of no length has no texture to run along: it stands still.
    _speedUv = _rendererLength > 0 ? beetleSpeed * UvPerSpeed / _rendererLength : 0;
}

void RoadScroller::Update() {
    FindRenderer().material().mainTextureOffset +=
        engine::Vec2{0, _speedUv * engine::Time::deltaTime()};
}

// May come before Start (the level is set up first), so the renderer is looked up here too.
void RoadScroller::SetAlbedoColor(engine::Color color) {
    FindRenderer().material().color = color;
}

}  // namespace beetle
