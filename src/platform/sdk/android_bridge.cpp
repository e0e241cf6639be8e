/*
 * Unwraps the object in a call's result, or gives a null handle, and fetches the bridge from the
 * current engine's SDK hub.
 */
#include "platform/sdk/android_bridge.h"

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

JavaObject AndroidBridge::ObjectOf(const JavaValue& value) {
    if (const auto* object = std::get_if<JavaObject>(&value)) return *object;
    return {};
}

AndroidBridge& AndroidRuntime::Bridge() {
    return Engine::Current().sdk().android();
}

}  // namespace engine::sdk
