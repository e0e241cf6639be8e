// Crash reporting's start and its test crash: analytics stop collecting for players of 12 or
// younger and for those who gave no age; the dependency check runs on the app platform's
// worker and its answer, back on the frame loop, makes the default app instance (crash
// reporting starts) or leaves exactly one error line naming what was found; the test crash
// goes through the Android bridge to the main thread's uncaught-exception handler, and away
// from Android the bridge's one line says nothing was done. The age gate carries the start.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/sdk/app_platform.h"
#include "platform/sdk/recording_bridge.h"
#include "platform/sdk/sdk_fixture.h"
#include "platform/store/pref_store.h"
#include "scenes/age_verifier.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/crashlytics_init.h"
#include "services/crashlytics_tester.h"

namespace {

using beetle::CrashlyticsInit;
using beetle::CrashlyticsTester;
using engine::sdk::Analytics;
using engine::sdk::AppPlatform;
using engine::sdk::DependencyStatus;
using engine::sdk::JavaObject;
using engine::sdk::RecordingBridge;

class CrashlyticsTest : public testing_support::SdkTest {
  protected:
    // CrashlyticsInit's start, with this age stored (none when negative).
    void StartWithAge(int age) {
        // A negative age writes nothing, which leaves the key absent; that is a different case
        // from a stored 0.
        if (age >= 0) engine::Prefs::SetInt(beetle::AgeVerifier::UserAgeKey, age);
        Make("CrashlyticsInit").AddComponent<CrashlyticsInit>();
        // One frame is enough to run the component's start, but not to be sure of the check's
        // answer, so tests that need the answer call AwaitTheCheck afterwards.
        Step();
    }
    // Steps until the check's answer has been handled on the frame loop. The worker answers
    // when it will: this only guards against a hang.
    void AwaitTheCheck() {
        // The limit comes to 20000 waits of at least 100 microseconds, so two seconds or more. A
        // frame follows each wait because the answer is handled only while the frame loop runs.
        for (int tries = 0; tries < 20000 && !answered(); ++tries) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            Step();
        }
        // A fatal failure leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(answered());
    }
    // Either outcome leaves a trace: the default instance or an error line. Any other error line,
    // or an instance left from an earlier run, would count as an answer too, so the log and the
    // platform must be fresh when a check starts.
    bool answered() {
        return AppPlatform::HasDefaultInstance() ||
               engine().log().Count(engine::LogLevel::Error) > 0;
    }
};

TEST_F(CrashlyticsTest, AnalyticsStopCollectingForPlayersOfTwelveOrYoungerAndWithoutAnAge) {
    struct Case {
        int age;  // negative: none stored
        bool collectingBefore;
        bool collectingAfter;
    };
    // The limit lies between 12 and 13. The rows with collection already off show that the start
    // can only switch it off: 13 and 99 leave it off. The row without an age comes first, so no
    // earlier row's age can be read in its place.
    const Case cases[] = {
        {-1, true, false}, {0, true, false},   {3, true, false}, {12, true, false},
        {13, true, true},  {13, false, false}, {40, true, true}, {99, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age) + (c.collectingBefore ? ", on" : ", off"));
        // Gives every row a platform without a default instance; otherwise AwaitTheCheck would
        // return at once on the previous row's result.
        UseSdk({});
        Analytics::SetAnalyticsCollectionEnabled(c.collectingBefore);
        StartWithAge(c.age);
        // Checked once after the start and again after the answer, because making the default
        // instance must not turn collection back on.
        EXPECT_EQ(Analytics::IsAnalyticsCollectionEnabled(), c.collectingAfter);
        AwaitTheCheck();
        EXPECT_EQ(Analytics::IsAnalyticsCollectionEnabled(), c.collectingAfter) << "for the run";
    }
}

// Looks, late in the frame crash reporting starts in, whether the default instance is made.
// Answers come after LateUpdate, so this holds however fast the worker is.
struct InstanceProbe : engine::Component {
    void LateUpdate() override {
        // Only the first call records anything. The later frames run by AwaitTheCheck, in which
        // the instance does appear, leave the result alone.
        if (!looked) madeInStartFrame = AppPlatform::HasDefaultInstance();
        looked = true;
    }
    bool looked = false;
    bool madeInStartFrame = false;
};

TEST_F(CrashlyticsTest, EverythingAvailableMakesTheDefaultInstanceWithoutAnErrorLine) {
    // Added before StartWithAge, so the probe's first LateUpdate falls in the very frame in which
    // crash reporting starts.
    const InstanceProbe& probe = Make("Probe").AddComponent<InstanceProbe>();
    StartWithAge(30);
    // Without this, a probe that never ran would pass the next check with its initial false.
    ASSERT_TRUE(probe.looked);
    EXPECT_FALSE(probe.madeInStartFrame) << "not before the check has answered";
    AwaitTheCheck();
    EXPECT_TRUE(AppPlatform::HasDefaultInstance());
    EXPECT_NE(AppPlatform::Backend().crashReporting(), nullptr) << "crash reporting runs";
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(CrashlyticsTest, AnythingUnavailableLeavesExactlyOneErrorLineEndingWithItsName) {
    // Walks the enumerators by number, so a status added between these two is covered without a
    // change here, while one added outside them is not.
    for (int s = static_cast<int>(DependencyStatus::UnavailableDisabled);
         s <= static_cast<int>(DependencyStatus::UnavailableOther); ++s) {
        const auto status = static_cast<DependencyStatus>(s);
        const std::string name = engine::sdk::DependencyStatusName(status);
        SCOPED_TRACE(name);
        engine::sdk::SdkSetup setup;
        setup.appPlatform.dependencyStatus = status;
        // Each pass needs its own set-up, both to put the status in place before the component
        // starts and to have a log in which exactly one error can be counted.
        UseSdk(setup);
        StartWithAge(30);
        AwaitTheCheck();
        // Three frames beyond the answer, so that a line repeated on every frame would show up in
        // the count.
        Step(3);
        // Has to be fatal: exactly one error line means that the search below finds it and the
        // pointer is not null when it is read.
        ASSERT_EQ(engine().log().Count(engine::LogLevel::Error), 1);
        const engine::LogLine* error = nullptr;
        for (const engine::LogLine& l : engine().log().lines())
            if (l.level == engine::LogLevel::Error) error = &l;
        EXPECT_EQ(error->text, "Could not resolve all app platform dependencies: " + name);
        EXPECT_FALSE(AppPlatform::HasDefaultInstance());
        EXPECT_EQ(AppPlatform::Backend().crashReporting(), nullptr);
    }
}

// The component goes away while the worker may still be busy. Whichever finishes first, the
// default instance has to exist in the end, so the answer must not depend on the object that
// asked.
TEST_F(CrashlyticsTest, TheAnswerTouchesNothingOfTheSceneThatAskedForIt) {
    StartWithAge(30);
    engine::Destroy(scene().Find("CrashlyticsInit")->GetComponent<CrashlyticsInit>()->gameObject());
    Step();
    AwaitTheCheck();
    EXPECT_TRUE(AppPlatform::HasDefaultInstance()) << "the platform's, not the scene's";
}

TEST_F(CrashlyticsTest, TheTestCrashHandsTheExceptionToTheMainThreadsHandler) {
    // The fixture takes ownership of the bridge; the reference stays usable only as long as that
    // bridge is installed.
    RecordingBridge& rec = sdk().UseAndroidBridge(std::make_unique<RecordingBridge>());
    // Each line scripts one link: a call of this method on this class returns an object of the
    // class named last. Together they lead from the looper to its thread and on to the handler.
    rec.Returns("android.os.Looper", "getMainLooper", "android.os.Looper");
    rec.Returns("android.os.Looper", "getThread", "java.lang.Thread");
    rec.Returns("java.lang.Thread", "getUncaughtExceptionHandler",
                "java.lang.Thread$UncaughtExceptionHandler");
    CrashlyticsTester::CrashOnAndroid();

    using Kind = RecordingBridge::Record::Kind;
    // This local type hides the fixture's Step() for the rest of the test. No frame is needed,
    // since every bridge call has been made by the time CrashOnAndroid returns.
    struct Step {
        Kind kind;
        std::string className;
        std::string method;
    };
    // The message and the exception are made before the looper is looked up, so the indexes run
    // from 0 for the string to 6 for uncaughtException; the result of call 4, getThread, is used
    // again below.
    const std::vector<Step> expected{
        {Kind::NewObject, "java.lang.String", ""},
        {Kind::NewObject, "java.lang.Exception", ""},
        {Kind::FindClass, "android.os.Looper", ""},
        {Kind::CallStatic, "android.os.Looper", "getMainLooper"},
        {Kind::Call, "android.os.Looper", "getThread"},
        {Kind::Call, "java.lang.Thread", "getUncaughtExceptionHandler"},
        {Kind::Call, "java.lang.Thread$UncaughtExceptionHandler", "uncaughtException"},
    };
    const auto& calls = rec.calls();
    // Fatal because the loop indexes both lists and the checks after it read calls 4 and 6
    // directly.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].className, expected[i].className);
        EXPECT_EQ(calls[i].method, expected[i].method);
    }
    EXPECT_EQ(rec.classes(), std::vector<std::string>{"android.os.Looper"});
    EXPECT_EQ(rec.texts(), std::vector<std::string>{CrashlyticsTester::Message});
    // The line above compares the constant with itself as sent; this one fixes its wording, so a
    // change of text has to be made here too.
    EXPECT_EQ(std::string(CrashlyticsTester::Message), "This is a test crash, ignore.");

    // The handler gets the main thread and an exception made with the message as its one
    // argument; nothing is thrown.
    const RecordingBridge::Record& handed = calls.back();
    ASSERT_EQ(handed.args.size(), 2u);
    // The first argument must be the very object getThread returned. If the variant held another
    // type, std::get would throw and fail the test.
    EXPECT_EQ(std::get<JavaObject>(handed.args[0]),
              JavaObject(std::get<JavaObject>(calls[4].result)));
    const JavaObject exception = std::get<JavaObject>(handed.args[1]);
    EXPECT_EQ(exception.className, "java.lang.Exception");
    // Goes back from the exception to what it was constructed with: one Java string, whose text
    // must be the message.
    const engine::sdk::JavaArgs made = rec.ConstructorArgs(exception);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(rec.GetString(std::get<JavaObject>(made[0])), CrashlyticsTester::Message);
}

TEST_F(CrashlyticsTest, AChainThatBreaksOnTheWayStopsThereWithAWarning) {
    struct Case {
        const char* name;
        bool looper;
        bool thread;
        bool handler;
        const char* warning;
    };
    // Each row leaves one link unscripted and keeps the others. With the thread missing, for
    // example, the handler is still ready to answer, so it has to be the gap itself that ends the
    // chain.
    const Case cases[] = {
        {"NoMainLooper", false, true, true, "test crash not raised: no main looper"},
        {"NoMainThread", true, false, true, "test crash not raised: no main thread"},
        {"NoHandler", true, true, false, "test crash not raised: no uncaught-exception handler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSdk({});
        RecordingBridge& rec = sdk().UseAndroidBridge(std::make_unique<RecordingBridge>());
        if (c.looper) rec.Returns("android.os.Looper", "getMainLooper", "android.os.Looper");
        if (c.thread) rec.Returns("android.os.Looper", "getThread", "java.lang.Thread");
        if (c.handler)
            rec.Returns("java.lang.Thread", "getUncaughtExceptionHandler",
                        "java.lang.Thread$UncaughtExceptionHandler");
        CrashlyticsTester::CrashOnAndroid();
        // Whatever was recorded before the break is allowed; the one call that must not appear is
        // the one that would raise the crash.
        for (const auto& call : rec.calls())
            EXPECT_NE(call.method, "uncaughtException");
        EXPECT_TRUE(engine().log().Contains(c.warning, engine::LogLevel::Warning));
    }
}

// No bridge is installed here. Two calls but a single line: the notice is not repeated, and since
// all levels are counted, no warning or error may come with it.
TEST_F(CrashlyticsTest, AwayFromAndroidTheTestCrashDoesNothingAndOneLineSaysSo) {
    CrashlyticsTester::CrashOnAndroid();
    CrashlyticsTester::CrashOnAndroid();
    ASSERT_EQ(engine().log().lines().size(), 1u);
    EXPECT_NE(engine().log().lines()[0].text.find("not running on Android"), std::string::npos);
    EXPECT_EQ(engine().log().lines()[0].level, engine::LogLevel::Info);
}

TEST_F(CrashlyticsTest, TheAgeGateStartsCrashReporting) {
    // The scenes have to be registered first, because LoadScene finds them by name.
    beetle::RegisterGameScenes(engine());
    engine().LoadScene(beetle::AgeSelectSceneName);
    Step();
    // Nothing in this test adds the component by hand, so the one found has to come from the age
    // scene itself, and there must not be a second.
    ASSERT_EQ(engine().FindObjectsOfType<CrashlyticsInit>().size(), 1u);
    EXPECT_FALSE(Analytics::IsAnalyticsCollectionEnabled()) << "no age yet";
    AwaitTheCheck();
    EXPECT_TRUE(AppPlatform::HasDefaultInstance());
    // Takes the engine and its loaded scene down while the rest of the fixture still stands;
    // nothing after this may call engine() or Step().
    engine_.reset();
}

}  // namespace
