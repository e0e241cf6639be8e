// A stop request from outside ends a run between frames as a normal end does, saved, with
// 128 + the signal; the handlers that were there before come back after the run, and a
// signal the program was told to ignore stays ignored.
#include <signal.h>

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_runner.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"

namespace {

using testing_support::TempFolder;

void (*Disposition(int signal))(int) {
    struct sigaction now = {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// A run that is asked to stop by `signal` as its third frame begins.
struct StoppedRun {
    int exitCode = -1;
    long frames = 0;
};

StoppedRun RunStoppedBy(int signal, const TempFolder& folder) {
    StoppedRun run;
    engine::HeadlessOptions options;
    options.frames = 50;
    options.dataDir = (folder / "data").string();
    options.setup = [](engine::Engine& e) {
        e.log().echo = false;
        engine::Prefs::SetInt("bestScore", 4242);
    };
    options.beforeFrame = [&](engine::Engine& e) {
        if (e.time().frameCount == 2) ::raise(signal);
        return engine::HeadlessControl::Continue();
    };
    options.afterFrame = [&](engine::Engine&) {
        ++run.frames;
        return engine::HeadlessControl::Continue();
    };
    run.exitCode = engine::RunHeadless(options);
    return run;
}

TEST(StopSignals, ARequestEndsTheRunBetweenFramesSavedWith128PlusTheSignal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        ASSERT_EQ(Disposition(signal), SIG_DFL);
        const StoppedRun run = RunStoppedBy(signal, folder);
        EXPECT_EQ(run.exitCode, 128 + signal);
        EXPECT_EQ(run.frames, 3) << "the frame under way when it came was finished";
        EXPECT_EQ(engine::FileStore(folder / "data").GetInt("bestScore"), 4242);
        EXPECT_EQ(Disposition(signal), SIG_DFL) << "the handler from before is back";
    }
}

TEST(StopSignals, ASignalTheProgramWasToldToIgnoreStaysIgnored) {
    TempFolder folder;
    ::signal(SIGHUP, SIG_IGN);
    const StoppedRun run = RunStoppedBy(SIGHUP, folder);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    ::signal(SIGHUP, SIG_DFL);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.frames, 50);
}

TEST(StopSignals, EachRunStartsWithNoRequest) {
    TempFolder folder;
    RunStoppedBy(SIGTERM, folder);
    const engine::StopSignals next;
    EXPECT_EQ(next.Caught(), 0);
}

}  // namespace
