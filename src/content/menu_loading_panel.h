// The cover every screen of the game starts under: a full-screen panel that catches input,
// with the little car, a "Loading" line and a progress slider, authored covering and last in
// its canvas so it draws and hit-tests above everything; and the scene's navigation through it.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class LoadingPanel;
class ScenesManager;

namespace menu {

// Add it after every other child of the canvas.
LoadingPanel& AddLoadingPanel(engine::Scene& s, engine::Transform& canvas);
ScenesManager& AddScenesManager(engine::Scene& s, LoadingPanel& panel);

}  // namespace menu
}  // namespace beetle
