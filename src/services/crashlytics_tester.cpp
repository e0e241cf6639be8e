#include "services/crashlytics_tester.h"

#include <string>

#include "platform/core/log.h"
#include "platform/sdk/android_bridge.h"

namespace beetle {

namespace sdk = engine::sdk;

namespace {

// A step of the chain gave no object: the rest would call into nothing.
bool Missing(const sdk::AndroidBridge& bridge, bool missing, const char* what) {
    if (!missing) return false;
    // Away from Android the bridge has said so already.
    if (bridge.Available()) engine::Log::Warning(std::string("test crash not raised: no ") + what);
    return true;
}

}  // namespace

void CrashlyticsTester::CrashOnAndroid() {
    sdk::AndroidBridge& bridge = sdk::AndroidRuntime::Bridge();
    const sdk::JavaObject message = bridge.NewObject("java.lang.String", {std::string(Message)});
    if (Missing(bridge, message.IsNull(), "message")) return;
    const sdk::JavaObject exception = bridge.NewObject("java.lang.Exception", {message});
    if (Missing(bridge, exception.IsNull(), "exception")) return;
    const sdk::JavaClass looper = bridge.FindClass("android.os.Looper");
    if (Missing(bridge, looper.IsNull(), "looper class")) return;
    const sdk::JavaObject mainLooper =
        sdk::AndroidBridge::ObjectOf(bridge.CallStatic(looper, "getMainLooper", {}));
    if (Missing(bridge, mainLooper.IsNull(), "main looper")) return;
    const sdk::JavaObject mainThread =
        sdk::AndroidBridge::ObjectOf(bridge.Call(mainLooper, "getThread", {}));
    if (Missing(bridge, mainThread.IsNull(), "main thread")) return;
    const sdk::JavaObject handler =
        sdk::AndroidBridge::ObjectOf(bridge.Call(mainThread, "getUncaughtExceptionHandler", {}));
    if (Missing(bridge, handler.IsNull(), "uncaught-exception handler")) return;
    // Handed over, never thrown: the crash takes the path of a real uncaught exception.
    bridge.Call(handler, "uncaughtException", {mainThread, exception});
}

}  // namespace beetle
