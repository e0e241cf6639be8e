/*
 * Answers each call from the engine current on the calling thread, so it fails the check in
 * Engine::Current() when there is none.
 */
#include "platform/core/device.h"

#include "platform/core/engine.h"

namespace engine {

int Screen::width() {
    return Engine::Current().device().screenWidth;
}
int Screen::height() {
    return Engine::Current().device().screenHeight;
}
float Screen::dpi() {
    return Engine::Current().device().dpi;
}
Rect Screen::safeArea() {
    return Engine::Current().device().safeArea;
}
const std::string& Application::systemLanguage() {
    return Engine::Current().device().systemLanguage;
}
NetworkReachability Application::internetReachability() {
    return Engine::Current().device().reachability;
}
const std::string& Application::platform() {
    return Engine::Current().device().platform;
}
bool Application::hasTouchScreen() {
    return Engine::Current().device().touchScreen;
}
// Focus is the engine's state, not a device fact: SetFocused changes it at once, before the next
// frame tells the game.
bool Application::isFocused() {
    return Engine::Current().focused();
}

}  // namespace engine
