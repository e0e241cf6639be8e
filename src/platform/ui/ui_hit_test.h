// Finds what the pointer hits: the topmost UI element that catches input under a screen point,
// and the object whose handlers hear it. It sends no events; the UiSystem does.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class PointerHandler;

struct UiHitTest {
    // Outermost canvases, topmost first: higher sortingOrder, then the later made.
    static std::vector<Canvas*> RootCanvasesTopFirst();
    // Controls, pointer handlers, images with raycastTarget and fade groups catching input.
    static bool CatchesInput(const GameObject& go);
    // The topmost element under the point that catches input, or null. Later siblings and
    // children lie above; subtrees under a fade group that lets input through are skipped.
    static GameObject* TopmostAt(Vec2 screen);
    // From the hit element upward, the first object with a live pointer handler, or null.
    static GameObject* HandlerOwnerFor(GameObject& hit);
    // The live handlers on an object that want to hear the pointer now.
    static std::vector<PointerHandler*> ListeningHandlers(const GameObject& go);
};

}  // namespace engine
