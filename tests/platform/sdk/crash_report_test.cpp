// Crash reports: a child process that installs the handler and then dies of a fatal signal
// leaves one small report naming the signal in the folder, and still dies of it; a report of
// an earlier crash is found by the next run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sdk/app_platform.h"
#include "platform/sdk/crash_handler.h"
#include "platform/sdk/crash_reporting.h"
#include "platform/store/temp_folder.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;
using testing_support::TempFolder;

// The tests let a forked child die of a signal, then judge from the parent by two things that
// outlive the child: its wait status and the files in the report folder. CrashInChild does the
// fork and the wait, except where the handler is removed again before the signal; DiedOfIt reads
// the status, and ReportsIn and Read look at what was written. The folder is listed only after the
// wait, when the child can write no more, and one that cannot be opened lists as empty. The last
// test then starts the SDK over such a folder and checks that the report is counted.
std::vector<std::filesystem::path> ReportsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        found.push_back(e.path());
    return found;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `crash` in a child with the handler installed; returns the child's wait status.
template <typename Crash>
int CrashInChild(const std::filesystem::path& folder, Crash crash) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Status 3 is kept for a failed install, so DiedOfIt can tell it from a crash. _exit also
        // skips the exit handlers the child inherited from the test program.
        if (!InstallCrashHandler(folder).error.empty()) ::_exit(3);
        crash();
        ::_exit(0);  // survived: the test fails on the exit status
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Death by SIGSEGV or an exit with 1 counts; an exit with 0 means the child survived, and 3 means
// the handler was never installed.
bool DiedOfIt(int status) {
    // A sanitizer that had the signal before us reports it and exits non-zero instead.
    return WIFSIGNALED(status) ||
           (WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3);
}

TEST(CrashReport, AFatalSignalLeavesAReportNamingItAndStillEndsTheProcess) {
    struct Case {
        int signal;
        const char* name;
    };
    const Case cases[] = {{SIGSEGV, "SIGSEGV"},
                          {SIGABRT, "SIGABRT"},
                          {SIGBUS, "SIGBUS"},
                          {SIGFPE, "SIGFPE"},
                          {SIGILL, "SIGILL"}};
    for (const Case& c : cases) {
        TempFolder folder;
        // Nothing in this test creates the subfolder, so finding a report there also shows that
        // the handler made it.
        const auto reports = folder.path() / "crash-reports";
        const int status = CrashInChild(reports, [&] { ::raise(c.signal); });
        EXPECT_TRUE(DiedOfIt(status)) << c.name << " status " << status;
        const auto found = ReportsIn(reports);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_TRUE(found[0].filename().string().starts_with("crash-")) << found[0];
        const std::string text = Read(found[0]);
        EXPECT_TRUE(text.starts_with("beetle crash report\n")) << text;
        // The number comes from the platform's own constant: on Linux SIGSEGV is 11, so the
        // expected line is "signal: 11 SIGSEGV".
        EXPECT_NE(text.find("signal: " + std::to_string(c.signal) + " " + c.name + "\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\npid: "), std::string::npos) << text;
    }
}

TEST(CrashReport, AnAbortFromTheStandardLibraryIsReportedToo) {
    TempFolder folder;
    const int status = CrashInChild(folder.path(), [] { std::abort(); });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
    ASSERT_EQ(ReportsIn(folder.path()).size(), 1u);
    EXPECT_NE(Read(ReportsIn(folder.path())[0]).find("SIGABRT"), std::string::npos);
}

TEST(CrashReport, RemovingTheHandlerPutsBackWhatWasThere) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        const CrashHandlerInstall install = InstallCrashHandler(folder.path());
        // The default action is set after the removal, so the child dies of SIGABRT whichever
        // handler was put back, and the folder must stay empty.
        RemoveCrashHandler(install.token);
        ::signal(SIGABRT, SIG_DFL);
        ::raise(SIGABRT);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(ReportsIn(folder.path()).empty());
}

using CrashReportingTest = SdkTest;

TEST_F(CrashReportingTest, TheNextRunFindsTheReportOfAnEarlierCrash) {
    TempFolder folder;
    const auto reports = folder.path() / CrashReportFolderName;
    // The crash comes first, so the report is already in place when the SDK starts on the same
    // data folder.
    ASSERT_TRUE(DiedOfIt(CrashInChild(reports, [] { ::raise(SIGSEGV); })));
    SdkSetup setup;
    setup.dataFolder = folder.path();
    setup.account = AccountSettings{};
    UseSdk(setup);
    AppPlatform::DefaultInstance();
    const CrashReporting* reporting = AppPlatform::Backend().crashReporting();
    ASSERT_TRUE(reporting);
    EXPECT_EQ(reporting->Reports().size(), 1u);
    EXPECT_TRUE(engine().log().Contains("1 report(s) of earlier crashes kept"));
}

}  // namespace
