// The ride scene's parts as the scene authors them, for the scene's build and for tests that
// build the ride on a scene of their own: the camera, the road, the canvas, and the whole ride
// around a spawner the caller makes (the real one, or a stand-in that places no traffic).
// It registers no scene and loads none; BuildMainScene does that with the real spawner.
#pragma once

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class BackgroundManager;
class BeetleController;
class CarEngineAudio;
class GameplayTutorial;
class LevelManager;
class PauseController;
class PointManager;
class RoadScroller;
class Spawner;
class TimeManager;

// The tagged main camera behind and above the car.
engine::Camera& AddCamera(engine::Scene& scene);
// The road with its scroller, the land beside it and the two removal volumes.
RoadScroller& AddRoad(engine::Scene& scene);
// The overlay's root canvas.
engine::Transform& AddCanvas(engine::Scene& scene);

// What the ride's authoring made, for whoever goes on building or testing it.
struct RideParts {
    BeetleController& car;
    LevelManager& levels;
    TimeManager& timer;
    PointManager& points;
    GameplayTutorial& tutorial;
    PauseController& pause;
    CarEngineAudio& engineHum;
    BackgroundManager& scenery;
    engine::Camera& camera;
};

// The whole ride on `scene` around `spawner` (already on an object of the scene): the layers
// and gravity, the sounds, every manager, the overlay and popups, the road objects' templates
// (handed to the spawner) and the car, each reference set as the ride needs it.
RideParts AuthorRide(engine::Scene& scene, Spawner& spawner);

}  // namespace beetle
