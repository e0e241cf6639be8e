// The window main() hands the program: a refusal stops the run before anything runs, with
// status 2 and the window's message; the window opens for a run without --headless only, gets
// the run's trace keys (the game's and the caller's) and its run's exit code is the program's;
// a window without a headless run refuses the runs that need one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/store/temp_folder.h"
#include "support/json_bridge.h"

namespace {

class ProgramWindowRun : public testing::Test {
  protected:
    ProgramWindowRun() {
        additions.trace.Add("caller", testing_support::Bridged([](nlohmann::json&) {}));
        window.open = [this](const beetle::Flags&, const beetle::TraceProviders& trace) {
            ++opened;
            hadCallersTrace = trace.Has("caller");
            return beetle::WindowRun([this](const engine::HeadlessOptions& options) {
                ranInWindow = true;
                engine::HeadlessOptions few = options;
                few.frames = 2;  // a window's run has no frame count of its own
                few.summaryOnStderr = true;
                return engine::RunHeadless(few) + 7;
            });
        };
    }

    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (folder / "data").string(), "--frames", "2"});
        return beetle::RunApp(args, additions, window);
    }

    testing_support::TempFolder folder;
    beetle::AppAdditions additions;
    beetle::ProgramWindow window = beetle::WindowOfNone();
    int opened = 0;
    bool hadCallersTrace = false;
    bool ranInWindow = false;
};

TEST_F(ProgramWindowRun, ARunOpensTheWindowWithTheRunsTraceKeysUnlessItIsHeadless) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({}), 7);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(hadCallersTrace);
    EXPECT_TRUE(ranInWindow);

    ranInWindow = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--headless"}), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(ranInWindow);
}

TEST_F(ProgramWindowRun, AFlagTheWindowRefusesEndsTheRunWithItsMessageBeforeAnythingRuns) {
    window.refuse = [](const beetle::Flags& flags) -> std::string {
        return flags.autoplay ? "--autoplay is not for this window" : "";
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--autoplay"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "beetle: --autoplay is not for this window\n");
    EXPECT_EQ(opened, 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({}), 7);  // what it takes, it runs
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened, 1);
}

// The page's window has no headless run nor a recording file's play (it refuses their flags
// first); a run that would need one ends with status 2 and runs nothing.
TEST_F(ProgramWindowRun, AWindowWithoutAHeadlessRunRefusesTheRunsThatNeedOne) {
    window.headless = nullptr;
    window.replayFile = nullptr;
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless"}, "beetle: this build runs in its window only\n"},
        {{"--verify", "ride.beetle"}, "beetle: this build plays no recording file\n"},
        {{"--replay", "ride.beetle", "--headless"}, "beetle: this build plays no recording file\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (folder / "data").string()});
        EXPECT_EQ(beetle::RunApp(args, additions, window), 2) << c.args[0];
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.args[0];
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(ranInWindow);
}

}  // namespace
