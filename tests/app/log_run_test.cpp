// The log as a player meets it through the program: a quiet terminal (warnings and errors
// only), every line in the data folder's beetle.log, started anew by each run, and the plain
// lines on the terminal too with --verbose.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

using testing_support::TempFolder;

// Writes one line of each level when the scene starts.
struct Chatter : engine::Component {
    void Start() override {
        engine::Log::Info("Adapter: Chatter is initialized.");
        engine::Log::Warning("the chatter's warning");
        engine::Log::Error("the chatter's error");
    }
};

struct Ran {
    int code = 0;
    std::string err;
};

class LogRun : public testing::Test {
  protected:
    LogRun() {
        additions.scenes.emplace_back(
            "Chatty", [](engine::Scene& s) { s.CreateObject("Chatter").AddComponent<Chatter>(); });
    }
    Ran Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", (folder / "data").string()});
        testing::internal::CaptureStderr();
        Ran r;
        r.code = beetle::RunApp(args, additions);
        r.err = testing::internal::GetCapturedStderr();
        return r;
    }
    std::string LogFile() const { return folder.Read("data/beetle.log"); }

    TempFolder folder;
    beetle::AppAdditions additions;
};

TEST_F(LogRun, ThePlainLinesGoToTheFileAndTheTerminalGetsWarningsAndErrors) {
    const Ran r = Run({"--scene", "Chatty", "--frames", "3"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.err.find("Adapter: Chatter"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: the chatter's warning\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("error: the chatter's error\n"), std::string::npos) << r.err;
    const std::string log = LogFile();
    EXPECT_NE(log.find("Adapter: Chatter is initialized.\n"
                       "warning: the chatter's warning\n"
                       "error: the chatter's error\n"),
              std::string::npos)
        << log;
}

TEST_F(LogRun, VerboseShowsThePlainLinesToo) {
    const Ran r = Run({"--scene", "Chatty", "--frames", "3", "--verbose"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("Adapter: Chatter is initialized.\n"
                         "warning: the chatter's warning\n"
                         "error: the chatter's error\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(LogFile().find("Adapter: Chatter is initialized."), std::string::npos);
}

TEST_F(LogRun, AGameStartedAsAPlayerStartsItSaysNothingAndEachRunStartsTheFileAnew) {
    // Two seconds of the game from its first scene: the ad network starts and loads its ads.
    for (int run = 0; run < 2; ++run) {
        const Ran r = Run({"--frames", "150"});
        ASSERT_EQ(r.code, 0);
        // A player's data folder has no account settings file: that is a note for the file.
        EXPECT_EQ(r.err, "");
        const std::string log = LogFile();
        EXPECT_NE(log.find("OnAdLoaded\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Adapter: "), std::string::npos) << log;
        EXPECT_EQ(log.find("crash reporting: started"), log.rfind("crash reporting: started"))
            << "one run's lines, not the last run's as well";
    }
}

}  // namespace
