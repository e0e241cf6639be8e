/*
 * Stands in for the Android runtime where there is none: each call ignores its arguments, goes
 * through SayOnce and returns an empty result.
 */
#include "platform/sdk/no_android_bridge.h"

#include "platform/core/log.h"

namespace engine::sdk {

void NoAndroidBridge::SayOnce() {
    // The flag belongs to the instance and is shared by all the calls, so whichever comes first
    // logs the line and the rest stay quiet.
    if (said_) return;
    said_ = true;
    Log::Info("Android runtime bridge: not running on Android, so its calls do nothing");
}

JavaClass NoAndroidBridge::FindClass(std::string_view) {
    SayOnce();
    return {};
}
JavaObject NoAndroidBridge::NewObject(std::string_view, const JavaArgs&) {
    SayOnce();
    return {};
}
JavaValue NoAndroidBridge::CallStatic(const JavaClass&, std::string_view, const JavaArgs&) {
    SayOnce();
    return {};
}
JavaValue NoAndroidBridge::Call(const JavaObject&, std::string_view, const JavaArgs&) {
    SayOnce();
    return {};
}
JavaObject NoAndroidBridge::NewString(std::string_view) {
    SayOnce();
    return {};
}
std::string NoAndroidBridge::GetString(const JavaObject&) {
    SayOnce();
    return {};
}

}  // namespace engine::sdk
