// The Android bridge: away from Android every call does nothing and one log line says so; the
// recording bridge keeps the calls, classes and texts in order and follows a chain of calls
// through the classes a test says each method returns.
#include <gtest/gtest.h>

#include "platform/sdk/android_bridge.h"
#include "platform/sdk/recording_bridge.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;

using AndroidBridgeTest = SdkTest;

// Covers both bridges a test can meet through AndroidRuntime: the default one, which hands back
// null objects and empty values, and the recording one, which a test installs to script return
// classes and read back the calls. Handles carry their class name, and that name is what lets the
// recording bridge follow one call's result into the next.
TEST_F(AndroidBridgeTest, AwayFromAndroidCallsDoNothingAndOneLineSaysSo) {
    AndroidBridge& bridge = AndroidRuntime::Bridge();
    EXPECT_FALSE(bridge.Available());
    const JavaClass looper = bridge.FindClass("android.os.Looper");
    EXPECT_TRUE(looper.IsNull());
    // The null class is passed on deliberately: a chain of calls has to run through on null
    // handles without a check after each step.
    EXPECT_TRUE(AndroidBridge::ObjectOf(bridge.CallStatic(looper, "getMainLooper", {})).IsNull());
    EXPECT_TRUE(bridge.NewObject("java.lang.Exception", {std::string("x")}).IsNull());
    EXPECT_TRUE(bridge.NewString("text").IsNull());
    EXPECT_EQ(bridge.GetString({}), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.Call({}, "getThread", {})));
    // Several calls were made above, yet the count must be 1, so the notice is given once and not
    // per call.
    int lines = 0;
    for (const auto& l : engine().log().lines())
        lines += l.text.find("Android") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(AndroidBridgeTest, TheRecordingBridgeFollowsATestCrashToTheMainThreadsHandler) {
    RecordingBridge& rec = sdk().UseAndroidBridge(std::make_unique<RecordingBridge>());
    // Each line sets the class of the object a method returns. The next lookup goes by that class,
    // so a missing link would end the chain with an empty result.
    rec.Returns("android.os.Looper", "getMainLooper", "android.os.Looper");
    rec.Returns("android.os.Looper", "getThread", "java.lang.Thread");
    rec.Returns("java.lang.Thread", "getUncaughtExceptionHandler",
                "java.lang.Thread$UncaughtExceptionHandler");

    // The test crash, as the game makes it through the runtime.
    AndroidBridge& bridge = AndroidRuntime::Bridge();
    // The bridge installed by the test must be the very one the runtime hands out, or the calls
    // below would be recorded nowhere.
    ASSERT_EQ(&bridge, &rec);
    const JavaObject message =
        bridge.NewObject("java.lang.String", {std::string("This is a test crash, ignore.")});
    const JavaObject exception = bridge.NewObject("java.lang.Exception", {message});
    const JavaClass looperClass = bridge.FindClass("android.os.Looper");
    const JavaObject looper =
        AndroidBridge::ObjectOf(bridge.CallStatic(looperClass, "getMainLooper", {}));
    const JavaObject thread = AndroidBridge::ObjectOf(bridge.Call(looper, "getThread", {}));
    const JavaObject handler =
        AndroidBridge::ObjectOf(bridge.Call(thread, "getUncaughtExceptionHandler", {}));
    bridge.Call(handler, "uncaughtException", {thread, exception});

    // Only names asked for through FindClass are listed here; the classes given to NewObject are
    // not.
    EXPECT_EQ(rec.classes(), (std::vector<std::string>{"android.os.Looper"}));
    EXPECT_EQ(rec.texts(), (std::vector<std::string>{"This is a test crash, ignore."}));
    const auto& calls = rec.calls();
    // Two NewObject, one FindClass, one CallStatic and three Call make seven.
    ASSERT_EQ(calls.size(), 7u);
    const RecordingBridge::Record& last = calls.back();
    EXPECT_EQ(last.kind, RecordingBridge::Record::Kind::Call);
    EXPECT_EQ(last.className, "java.lang.Thread$UncaughtExceptionHandler");
    EXPECT_EQ(last.method, "uncaughtException");
    ASSERT_EQ(last.args.size(), 2u);
    EXPECT_EQ(std::get<JavaObject>(last.args[0]), thread);
    const JavaObject handed = std::get<JavaObject>(last.args[1]);
    EXPECT_EQ(handed.className, "java.lang.Exception");
    // Goes back from the exception's handle to what it was built with: one argument, the string
    // object, whose text can be read again.
    const JavaArgs made = rec.ConstructorArgs(handed);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(bridge.GetString(std::get<JavaObject>(made[0])), "This is a test crash, ignore.");
}

TEST_F(AndroidBridgeTest, RecordedObjectsAreDistinctAndUnsetMethodsReturnNothing) {
    RecordingBridge& rec = sdk().UseAndroidBridge(std::make_unique<RecordingBridge>());
    const JavaObject a = rec.NewString("a");
    const JavaObject b = rec.NewString("b");
    // Both are strings, so the handles must differ by more than their class.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNull());
    EXPECT_EQ(rec.GetString(b), "b");
    EXPECT_EQ(rec.GetString(rec.NewObject("java.lang.Object", {})), "") << "not a text";
    // No Returns was set for this method, so the result holds no value at all, not a null object.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rec.Call(a, "length", {})));
    EXPECT_EQ(rec.texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(engine().log().Contains("Android"));
}

}  // namespace
