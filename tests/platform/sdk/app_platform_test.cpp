// The app platform as crash reporting's start relies on it: the analytics switch stays as
// set; the dependency check runs off the frame loop and answers once, on the frame loop's
// thread, in a later frame, with what it found; reading the default instance makes it once
// and starts crash reporting into the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/sdk/app_platform.h"
#include "platform/sdk/crash_handler.h"
#include "platform/store/temp_folder.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;
using testing_support::TempFolder;

class AppPlatformTest : public SdkTest {};

TEST_F(AppPlatformTest, AnalyticsCollectionIsOnUntilSwitchedOff) {
    EXPECT_TRUE(Analytics::IsAnalyticsCollectionEnabled());
    Analytics::SetAnalyticsCollectionEnabled(false);
    Step(3);
    EXPECT_FALSE(Analytics::IsAnalyticsCollectionEnabled());
}

TEST_F(AppPlatformTest, TheDependencyCheckAnswersOnceOnTheFrameLoopsThread) {
    const auto mainThread = std::this_thread::get_id();
    for (const DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
          DependencyStatus::UnavailableUpdateRequired}) {
        AppPlatform::Backend().settings().dependencyStatus = status;
        const Operation<DependencyStatus> check = AppPlatform::CheckAndFixDependenciesAsync();
        std::vector<std::thread::id> ranOn;
        std::vector<DependencyStatus> got;
        check.OnCompleted([&](const DependencyStatus& s) {
            ranOn.push_back(std::this_thread::get_id());
            got.push_back(s);
        });
        // The answer waits in the answer queue for a later frame (a ride's recording names
        // it), never inside the call that asked.
        EXPECT_FALSE(check.IsDone());
        EXPECT_TRUE(got.empty());
        Step();
        ASSERT_EQ(got, (std::vector<DependencyStatus>{status}));
        EXPECT_EQ(ranOn, (std::vector<std::thread::id>{mainThread}));
        EXPECT_EQ(check.Result(), status);
        Step(2);
        EXPECT_EQ(got.size(), 1u);
    }
}

TEST_F(AppPlatformTest, ACheckStillWaitingWhenTheEngineGoesIsDropped) {
    for (int i = 0; i < 8; ++i)
        AppPlatform::CheckAndFixDependenciesAsync().OnCompleted(
            [](const DependencyStatus&) { ADD_FAILURE() << "answered after the engine went"; });
    UseSdk({});
    Step(2);
}

TEST_F(AppPlatformTest, EveryStatusHasItsOwnName) {
    std::set<std::string> names;
    for (int s = 0; s <= static_cast<int>(DependencyStatus::UnavailableOther); ++s)
        names.insert(DependencyStatusName(static_cast<DependencyStatus>(s)));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(DependencyStatus::UnavailableOther) + 1);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::Available), "Available");
}

TEST_F(AppPlatformTest, TheDefaultInstanceIsMadeOnceAndStartsCrashReporting) {
    TempFolder folder;
    SdkSetup setup;
    setup.dataFolder = folder.path();
    setup.account = AccountSettings{};
    setup.account->appPlatformApiKey = "key-that-must-not-be-logged";
    UseSdk(setup);
    EXPECT_FALSE(AppPlatform::HasDefaultInstance());
    EXPECT_FALSE(AppPlatform::Backend().crashReporting());
    const App& app = AppPlatform::DefaultInstance();
    EXPECT_TRUE(AppPlatform::HasDefaultInstance());
    EXPECT_EQ(&AppPlatform::DefaultInstance(), &app);
    EXPECT_EQ(app.options.appId, AccountSettings{}.appPlatformAppId);
    EXPECT_EQ(app.options.apiKey, "key-that-must-not-be-logged");

    const CrashReporting* reporting = AppPlatform::Backend().crashReporting();
    ASSERT_TRUE(reporting);
    EXPECT_TRUE(reporting->keepsReports());
    EXPECT_EQ(reporting->reportFolder(), folder.path() / CrashReportFolderName);
    EXPECT_TRUE(std::filesystem::is_directory(reporting->reportFolder()));
    EXPECT_TRUE(CrashHandlerInstalled());
    for (const auto& line : engine().log().lines())
        EXPECT_EQ(line.text.find("key-that-must-not-be-logged"), std::string::npos);

    UseSdk({});  // the engine, and crash reporting with it, goes
    EXPECT_FALSE(CrashHandlerInstalled());
}

TEST_F(AppPlatformTest, WithoutADataFolderCrashReportingKeepsNothingAndSaysSo) {
    AppPlatform::DefaultInstance();
    ASSERT_TRUE(AppPlatform::Backend().crashReporting());
    EXPECT_FALSE(AppPlatform::Backend().crashReporting()->keepsReports());
    EXPECT_FALSE(CrashHandlerInstalled());
    EXPECT_TRUE(engine().log().Contains("no report is kept"));
}

}  // namespace
