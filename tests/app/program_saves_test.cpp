// The real program, stopped as a phone's system or a failing disk would stop it: whatever
// moment after a result screen has opened it is killed at, prefs.json holds the best score and
// the games played that screen showed; a stop request ends the run with a save and 128 + the
// signal; a preferences file that cannot be read comes out of the run as it went in; a failed
// save leaves no temporary file behind.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"

extern char** environ;

namespace {

using nlohmann::json;
using testing_support::TempFolder;

// The program run headless with a pipe on its standard output, read a line at a time, and
// its standard error in a file.
class Program {
  public:
    Program(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::filesystem::path& errors) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        // A small pipe keeps the program close behind the frame the test has read.
        ::fcntl(fds[0], F_SETPIPE_SZ, 4096);
        std::vector<std::string> argStore{BEETLE_PROGRAM};
        argStore.insert(argStore.end(), args.begin(), args.end());
        // The test's own environment, with the given variables in place of any of that name.
        std::vector<std::string> envStore = extraEnv;
        auto given = [&](const std::string& entry) {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            return std::any_of(extraEnv.begin(), extraEnv.end(),
                               [&](const std::string& x) { return x.rfind(name, 0) == 0; });
        };
        for (char** e = environ; *e; ++e)
            if (!given(*e)) envStore.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The stop signals as a fresh program gets them, whatever this test was started with.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }

    bool started() const { return pid_ > 0; }

    // The next line of standard output, or nothing once the program has closed it.
    std::optional<std::string> NextLine() {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::optional<json> NextFrame() {
        const std::optional<std::string> line = NextLine();
        if (!line) return std::nullopt;
        return json::parse(*line, nullptr, false);
    }

    void Signal(int signal) const { ::kill(pid_, signal); }

    // Waits for the program to end (reading on, so that it is never stuck writing); its
    // wait status.
    int Wait() {
        while (fd_ >= 0 && NextLine()) {
        }
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

std::vector<std::string> RideArgs(const std::filesystem::path& data, int rides,
                                  const char* offers) {
    // Ten frames a second: a whole ride in a second or two of the machine's time.
    return {"--headless", "--autoplay", "--rides",    std::to_string(rides),
            "--offers",   offers,       "--step",     "0.1",
            "--seed",     "7",          "--data-dir", data.string(),
            "--trace",    "-"};
}

std::string ShimEnv() {
    // An instrumented build wants its runtime first; the shim is not instrumented.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
           "verify_asan_link_order=0";
}

std::vector<std::string> FaultEnv(std::vector<std::string> faults) {
    faults.push_back(std::string("LD_PRELOAD=") + BEETLE_FAULT_SHIM);
    faults.push_back(ShimEnv());
    return faults;
}

int CountLinesWith(const std::string& text, const std::string& part) {
    int count = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        if (text.substr(from, end - from).find(part) != std::string::npos) ++count;
        from = end + 1;
    }
    return count;
}

bool IsOpen(const json& frame) {
    const auto popups = frame.find("popups");
    if (popups == frame.end() || !popups->contains("TimeIsUpPopup")) return false;
    return (*popups)["TimeIsUpPopup"] != "closed";
}

class ProgramSaves : public testing::Test {
  protected:
    std::filesystem::path Data() const { return folder / "data"; }
    std::filesystem::path Errors() const { return folder / "stderr.txt"; }
    std::string ErrorText() const { return folder.Read("stderr.txt"); }
    TempFolder folder;
};

// What the result screens showed, as the trace tells it.
struct Shown {
    int results = 0;  // result screens opened
    long best = -1;   // the best score the open screen showed last

    void See(const json& frame) {
        const bool open = IsOpen(frame);
        if (open && !open_) ++results;
        open_ = open;
        if (open && frame.contains("bestScore") && frame["bestScore"].is_number_integer())
            best = frame["bestScore"].get<long>();
    }

  private:
    bool open_ = false;
};

TEST_F(ProgramSaves, AKillAtAnyMomentAfterAResultScreenOpensLeavesWhatItShowedInPrefs) {
    struct Case {
        const char* offers;
        bool afterDoubling;  // count from the doubled best, else from the screen's opening
        int framesLater;
    };
    const Case cases[] = {
        {"decline", false, 0},  {"decline", false, 1}, {"decline", false, 8},
        {"decline", false, 40}, {"accept", true, 0},   {"accept", true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offers) + (c.afterDoubling ? ", doubled, " : ", opened, ") +
                     std::to_string(c.framesLater) + " frames later");
        folder.Remove("data");
        // Two rides, so that the program is still running whenever the kill comes.
        Program program(RideArgs(Data(), 2, c.offers), {}, Errors());
        ASSERT_TRUE(program.started());
        Shown shown;
        long firstBest = -1;
        int later = -1;  // frames since the moment, once it has come
        while (later < c.framesLater) {
            const std::optional<json> frame = program.NextFrame();
            ASSERT_TRUE(frame) << "the run ended before the moment came\n" << ErrorText();
            shown.See(*frame);
            if (later >= 0) {
                ++later;
            } else if (shown.results > 0) {
                if (firstBest < 0) firstBest = shown.best;
                if (!c.afterDoubling || shown.best > firstBest) later = 0;
            }
        }
        program.Signal(SIGKILL);
        // What reached the pipe before the kill was shown on the screen too.
        while (const std::optional<json> frame = program.NextFrame())
            shown.See(*frame);
        const int status = program.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << ErrorText();

        engine::FileStore store(Data());
        EXPECT_TRUE(store.TakeWarnings().empty());
        ASSERT_GT(shown.best, 0);
        EXPECT_GE(store.GetInt("bestScore"), shown.best);
        EXPECT_GE(store.GetInt("gameFinishCount"), shown.results);
        EXPECT_GE(store.GetInt("gameFinishCount"), 1);
        EXPECT_FALSE(std::filesystem::exists(Data() / "prefs.json.tmp"));
    }
}

TEST_F(ProgramSaves, AStopRequestDuringARideEndsItWithASaveAndStatus128PlusTheSignal) {
    struct Case {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(strsignal(c.signal));
        folder.Remove("data");
        Program program(RideArgs(Data(), 1, "decline"), {}, Errors());
        ASSERT_TRUE(program.started());
        // Well into the ride: counting, and the car has changed its way.
        bool moved = false;
        for (;;) {
            const std::optional<json> frame = program.NextFrame();
            ASSERT_TRUE(frame) << "the run ended before the ride\n" << ErrorText();
            const bool counting = frame->value("counting", false);
            if (counting && frame->value("way", 2) != 2) moved = true;
            if (moved && counting) break;
        }
        program.Signal(c.signal);
        const int status = program.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << ErrorText();
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_EQ(CountLinesWith(ErrorText(), " frames, "), 1)
            << "the summary line, as at any end\n"
            << ErrorText();

        // The stay times are saved only when a ride ends or the program does.
        engine::FileStore store(Data());
        float stayed = 0;
        for (int way = 0; way < 4; ++way)
            stayed += store.GetFloat(std::to_string(way) + "_stayTime");
        EXPECT_GT(stayed, 0);
        EXPECT_EQ(store.GetInt("gameFinishCount", -1), -1) << "the ride did not end";
    }
}

TEST_F(ProgramSaves, APreferencesFileThatCannotBeReadSurvivesTheRunByteForByte) {
    struct Case {
        const char* what;
        int error;        // open() of prefs.json fails so; 0: a folder in its place
        bool goodBackup;  // the run goes on from the backup's values
    };
    const Case cases[] = {
        {"EIO", EIO, false},
        {"EACCES", EACCES, false},
        {"EIO, with a good backup", EIO, true},
        {"a folder in its place", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Remove("data");
        std::filesystem::create_directories(Data());
        {
            engine::FileStore seed(Data());
            seed.SetInt("userAge", 30);
            seed.SetInt("tutorialShown", 1);
            seed.SetInt("bestScore", 1'999'999'999);
            seed.SetInt("gameFinishCount", 5);
            ASSERT_TRUE(seed.Save());
        }
        // The same values as the backup too (a save of unchanged values writes nothing).
        if (c.goodBackup)
            std::filesystem::copy_file(Data() / "prefs.json", Data() / "prefs.json.bak");
        if (!c.goodBackup) folder.Remove("data/prefs.json.bak");
        if (c.error == 0) {
            folder.Remove("data/prefs.json");
            std::filesystem::create_directories(Data() / "prefs.json");
            folder.Write("data/prefs.json/inside", "the player's own");
        }
        const std::string file = c.error ? folder.Read("data/prefs.json") : "";
        const std::string backup = c.goodBackup ? folder.Read("data/prefs.json.bak") : "";
        std::vector<std::string> env;
        if (c.error)
            env = FaultEnv({"BEETLE_FAULT_OPEN_PATH=" + (Data() / "prefs.json").string(),
                            "BEETLE_FAULT_OPEN_ERRNO=" + std::to_string(c.error)});

        Program program(RideArgs(Data(), 1, "decline"), env, Errors());
        ASSERT_TRUE(program.started());
        const int status = program.Wait();
        const std::string errors = ErrorText();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
        EXPECT_EQ(CountLinesWith(errors, "1 rides played"), 1) << "a whole ride was played";
        EXPECT_EQ(CountLinesWith(errors, "prefs:"), 1) << errors;
        if (c.error) {
            EXPECT_EQ(CountLinesWith(errors, std::strerror(c.error)), 1) << errors;
            EXPECT_EQ(folder.Read("data/prefs.json"), file);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(Data() / "prefs.json"));
            EXPECT_EQ(folder.Read("data/prefs.json/inside"), "the player's own");
        }
        if (c.goodBackup) {
            EXPECT_EQ(folder.Read("data/prefs.json.bak"), backup);
            EXPECT_EQ(CountLinesWith(errors, "best 1999999999"), 1) << "the backup's best";
        } else {
            EXPECT_FALSE(folder.Exists("data/prefs.json.bak"));
        }
        for (const char* left : {"data/prefs.json.tmp", "data/prefs.json.damaged"})
            EXPECT_FALSE(folder.Exists(left)) << left;
    }
}

TEST_F(ProgramSaves, SavesThatFailOnTheDiskLeaveNoTemporaryFiles) {
    Program program(RideArgs(Data(), 1, "accept"), FaultEnv({"BEETLE_FAULT_FSYNC=1"}), Errors());
    ASSERT_TRUE(program.started());
    const int status = program.Wait();
    const std::string errors = ErrorText();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
    // Both stores tried, and failed.
    EXPECT_GE(CountLinesWith(errors, "prefs: could not save"), 1) << errors;
    EXPECT_GE(CountLinesWith(errors, "leaderboard could not be saved"), 1) << errors;
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

}  // namespace
