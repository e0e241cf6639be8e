#include "ride/road_scroller.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "ride/beetle_controller.h"

namespace beetle {

engine::Renderer* RoadScroller::FindRenderer() {
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
    return _renderer.get();
}

void RoadScroller::Start() {
    BeetleController::OnBeetleSpeedChanged().Add(*this, &RoadScroller::BeetleSpeedChanged);
    if (engine::Renderer* r = FindRenderer()) _rendererLength = r->bounds().size().z;
    UpdateUvSpeed(BeetleController::Instance() ? BeetleController::Instance()->GetBeetleSpeed()
                                               : 0);
}

void RoadScroller::BeetleSpeedChanged(float beetleSpeed, float) {
    UpdateUvSpeed(beetleSpeed);
}

void RoadScroller::UpdateUvSpeed(float beetleSpeed) {
    // A road of no length has no texture to run along: it stands still.
    _speedUv = _rendererLength > 0 ? beetleSpeed * UvPerSpeed / _rendererLength : 0;
}

void RoadScroller::Update() {
    engine::Renderer* r = FindRenderer();
    if (!r) return;
    r->material().mainTextureOffset += engine::Vec2{0, _speedUv * engine::Time::deltaTime()};
}

// May come before Start (the level is set up first), so the renderer is looked up here too.
void RoadScroller::SetAlbedoColor(engine::Color color) {
    if (engine::Renderer* r = FindRenderer()) r->material().color = color;
}

}  // namespace beetle
