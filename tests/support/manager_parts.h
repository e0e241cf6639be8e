// Gives the ride's managers the overlay parts the ride scene sets on them, for tests that build a
// manager on a scene of their own: the timer's countdown panel, the point manager's star and
// labels, the level controller's spawner. A field the test already set is kept.
// It builds no ride: tests that need the whole ride use AuthorRide (content/ride_parts.h).
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/spawner.h"
#include "ride/time_manager.h"

namespace testing_support {

namespace manager_parts {

inline engine::GameObject& UiPart(engine::Scene& scene, const std::string& name,
                                  engine::Transform* parent) {
    engine::GameObject& go = scene.CreateObject(name, parent);
    go.AddComponent<engine::RectTransform>();
    return go;
}

inline engine::Text& Label(engine::Scene& scene, const std::string& name,
                           engine::Transform* parent) {
    return UiPart(scene, name, parent).AddComponent<engine::Text>();
}

// The icon the counters clone when a pick-up flies to them.
inline beetle::PickUpMover& IconTemplate(engine::Scene& scene, const std::string& name) {
    engine::GameObject& icon = scene.CreateTemplate(name);
    icon.AddComponent<engine::RectTransform>();
    icon.AddComponent<engine::Image>();
    return icon.AddComponent<beetle::PickUpMover>();
}

inline engine::Camera& OverlayCamera(engine::Scene& scene, const std::string& name) {
    return scene.CreateObject(name).AddComponent<engine::Camera>();
}

}  // namespace manager_parts

// The countdown panel: the digits, the camera a pick-up is seen through, the panel the icons
// fly to and their template.
inline void AuthorCountdown(engine::Scene& scene, beetle::TimeManager& timer,
                            engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!timer.timeText) timer.timeText = &Label(scene, "TimeText", parent);
    if (!timer.cam) timer.cam = &OverlayCamera(scene, "TimerCamera");
    if (!timer.remainingTime) timer.remainingTime = &UiPart(scene, "RemainingTime", parent);
    if (!timer.uiCollectible) timer.uiCollectible = &IconTemplate(scene, "TimerIcon");
}

// The score panel: the points and multiplier labels, the camera, the star the diamond icons fly
// to and their template.
inline void AuthorScorePanel(engine::Scene& scene, beetle::PointManager& points,
                             engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!points.pointsText) points.pointsText = &Label(scene, "PointsText", parent);
    if (!points.multiplierText) points.multiplierText = &Label(scene, "MultiplierText", parent);
    if (!points.cam) points.cam = &OverlayCamera(scene, "PointsCamera");
    if (!points.star) points.star = &UiPart(scene, "Star", parent);
    if (!points.uiCollectible) points.uiCollectible = &IconTemplate(scene, "PointsIcon");
}

// Stands in for the spawner where a test needs the level controller but no road: it places
// nothing, and asks for no templates.
struct IdleSpawner : beetle::Spawner {
    void Start() override {}
    void Validate(engine::AuthoringCheck&) const override {}
    void UpdateWayFrequency() override {}
    void SpawnFinishLineForLevel(int, float) override {}
};

// The level controller's spawner and level label.
inline void AuthorLevelParts(engine::Scene& scene, beetle::LevelManager& levels,
                             engine::Transform* parent = nullptr) {
    using namespace manager_parts;
    if (!levels.spawner)
        levels.spawner = &scene.CreateObject("Spawner").AddComponent<IdleSpawner>();
    if (!levels.levelNumber) levels.levelNumber = &Label(scene, "LevelNumber", parent);
}

}  // namespace testing_support
