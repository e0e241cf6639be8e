// The program run from outside: scripts and traces end to end, the run's length, exit codes
// and their messages, and a clean standard output for "--trace -". Every run gets a fresh
// temporary data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/core/engine.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/json_bridge.h"

namespace {

using nlohmann::json;
using testing_support::TempFolder;

// A closing newline adds no empty entry: "a\nb\n" gives two lines and an empty text gives none, so
// the size can be compared with a number of frames.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AppRun : public testing::Test {
  protected:
    AppRun() {
        // A menu with one button, so that taps have something to press.
        additions.scenes.emplace_back("Menu", [this](engine::Scene& s) {
            // The names below matter: scripts tap "Play", and the trace provider looks for
            // "Canvas/Play".
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            auto& play = s.CreateObject("Play", &canvas.transform());
            auto& rect = play.AddComponent<engine::RectTransform>();
            rect.sizeDelta = {300, 120};
            rect.SetAnchoredPosition({0, -500});
            // The count lives in the fixture and not in the scene, so it can be read after the run
            // has returned.
            play.AddComponent<engine::Button>().onClick.Add(play, [this] { ++clicks; });
        });
        additions.scenes.emplace_back("Empty", [](engine::Scene&) {});
        additions.trace.Add("menu", testing_support::Bridged([](json& f) {
                                if (engine::Engine::Current().activeScene().Find("Canvas/Play"))
                                    f["menu"] = "open";
                            }));
    }

    // Each call overwrites the same file and returns the same path, so a test has one script at a
    // time.
    std::string Script(const std::string& text) {
        folder.Write("run.txt", text);
        return (folder / "run.txt").string();
    }
    std::string TracePath() const { return (folder / "trace.jsonl").string(); }
    // A line that does not parse fails the test with its text but stays in the result, so the
    // number of frames remains right.
    std::vector<json> Trace() const {
        std::vector<json> frames;
        for (const std::string& line : Lines(folder.Read("trace.jsonl"))) {
            frames.push_back(json::parse(line, nullptr, false));
            EXPECT_FALSE(frames.back().is_discarded()) << line;
        }
        return frames;
    }
    // The data folder is a subfolder that the fixture does not create, which lets a test tell
    // whether a run got as far as touching it.
    int Run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((folder / "data").string());
        return beetle::RunApp(args, additions);
    }

    TempFolder folder;
    beetle::AppAdditions additions;
    int clicks = 0;
};

TEST_F(AppRun, TheTraceHasOneLinePerFrameWithTheBaseKeysAndProvidersKeys) {
    ASSERT_EQ(Run({"--scene", "Menu", "--frames", "5", "--trace", TracePath()}), 0);
    const std::vector<json> frames = Trace();
    ASSERT_EQ(frames.size(), 5u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& f = frames[i];
        ASSERT_TRUE(f.is_object());
        EXPECT_EQ(f["frame"], i + 1);
        // A frame is traced with its own step already counted: the first line reads 1/60 s, not 0,
        // and the fifth 5/60 s, about 0.083.
        EXPECT_NEAR(f["unscaledTime"].get<double>(), (i + 1) / 60.0, 1e-9);
        EXPECT_NEAR(f["time"].get<double>(), (i + 1) / 60.0, 1e-6);
        EXPECT_EQ(f["timeScale"], 1.0);
        EXPECT_EQ(f["scene"], "Menu") << "the start scene is there from the first frame";
        EXPECT_EQ(f["menu"], "open");
    }
}

TEST_F(AppRun, TheGameStartsAtTheAgeGateByDefault) {
    // Without --scene the program picks the start scene itself, although the fixture's own scenes
    // are registered too.
    ASSERT_EQ(Run({"--frames", "2", "--trace", TracePath()}), 0);
    const std::vector<json> frames = Trace();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["scene"], "AgeSelectScene");
    EXPECT_FALSE(frames[0].contains("menu")) << "a provider adds nothing without its objects";
}

TEST_F(AppRun, ATraceOnStandardOutputIsAllJson) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = Run({"--scene", "Empty", "--frames", "4", "--trace", "-"});
    // Both captures end before the first check, because a failed ASSERT leaves the test at once
    // and would leave the output captured.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);
    const auto lines = Lines(out);
    // The run's summary must go to standard error: one stray line here would make the count five.
    ASSERT_EQ(lines.size(), 4u) << out;
    for (const std::string& line : lines)
        EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
    EXPECT_NE(err.find("beetle: 4 frames"), std::string::npos) << err;
}

TEST_F(AppRun, ATapClicksTheButtonAndQuitEndsTheRun) {
    // There is no --frames here, so the script's quit has to end the run. The tap at 0.1 leaves
    // 0.4 s for the click to arrive before it.
    ASSERT_EQ(Run({"--scene", "Menu", "--trace", TracePath(), "--script",
                   Script("0.1 tap Play\n0.5 quit\n")}),
              0);
    EXPECT_EQ(clicks, 1);
    const std::vector<json> frames = Trace();
    ASSERT_FALSE(frames.empty());
    // The quit is due before the frame that starts at 0.5, which is the last.
    EXPECT_EQ(frames.size(), 31u);
    EXPECT_NEAR(frames.back()["unscaledTime"].get<double>(), 31 / 60.0, 1e-9);
}

TEST_F(AppRun, HowLongARunLasts) {
    struct Case {
        std::vector<std::string> args;
        const char* script;  // none when null
        std::size_t frames;
    };
    // With neither option a run lasts 600 frames, 10 s at 60 a second. A script alone runs one
    // second past its last action: 0.5 + 1 = 1.5 s is 90 frames, or 15 with a step of 0.1, and a
    // script without actions gives 60. --frames overrides that both ways, cutting off an action
    // still to come (10) or running on after it (200), but a quit still ends the run early. Zero
    // frames is allowed and traces nothing.
    const Case cases[] = {
        {{}, nullptr, 600},
        {{"--frames", "7"}, nullptr, 7},
        {{}, "0.5 network off\n", 90},
        {{"--step", "0.1"}, "0.5 network off\n", 15},
        {{}, "# nothing\n", 60},
        {{"--frames", "10"}, "0.5 network off\n", 10},
        {{"--frames", "200"}, "0.5 network off\n", 200},
        {{"--frames", "200"}, "0.5 quit\n", 31},
        {{"--frames", "0"}, "0 key a\n", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (const char* a : {"--scene", "Empty", "--trace"})
            args.push_back(a);
        args.push_back(TracePath());
        if (c.script) {
            args.push_back("--script");
            args.push_back(Script(c.script));
        }
        ASSERT_EQ(Run(args), 0) << (c.script ? c.script : "no script");
        // The cases share one trace path, so the counts also need each run to replace the file:
        // the last case must leave it empty where the one before wrote 31 lines.
        EXPECT_EQ(Trace().size(), c.frames) << (c.script ? c.script : "no script");
    }
}

TEST_F(AppRun, BadStartsExitTwoWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string bad = Script("0.5 swipe left\n0.7 hop\n");
    const std::string missing = (folder / "missing.txt").string();
    // The parent folders do not exist, and the run is expected to report that rather than create
    // them.
    const std::string unwritable = (folder / "no" / "such" / "trace.jsonl").string();
    // Messages are compared whole. The scene list mixes the game's scenes with the fixture's
    // "Empty" and "Menu" in alphabetical order, so registering another scene changes the expected
    // text.
    const Case cases[] = {
        {{"--scene", "Nowhere"},
         "beetle: unknown scene 'Nowhere'; registered scenes: AgeSelectScene, Empty, MainScene, "
         "Menu, OpeningScene\n"},
        {{"--script", bad},
         "script " + bad +
             ":2: unknown command 'hop' (swipe, flick, key, tap, network, focus, quit)\n"},
        {{"--script", missing}, "script " + missing + ": cannot be read\n"},
        {{"--script", folder.path().string()},
         "script " + folder.path().string() + ": is a folder, not a file\n"},
        {{"--trace", unwritable}, "beetle: cannot write the trace to '" + unwritable + "'\n"},
        {{"--frames", "-2"},
         "beetle: bad value '-2' for --frames (stop after N frames (N >= 0))\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int code = Run(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        // The first argument labels the case, so each case needs at least one.
        EXPECT_EQ(code, 2) << c.args[0];
        EXPECT_EQ(err, c.message) << c.args[0];
    }
    EXPECT_FALSE(folder.Exists("data")) << "a bad start touches no data folder";
}

TEST_F(AppRun, AnActionThatCannotBeCarriedOutExitsThree) {
    // Both lines parse, so the run starts normally; the second can fail only when its tap is due
    // and no such object is found.
    const std::string script = Script("0.1 tap Play\n0.3 tap Ghost\n");
    testing::internal::CaptureStderr();
    const int code = Run({"--scene", "Menu", "--script", script, "--trace", TracePath()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3);
    EXPECT_NE(err.find("script " + script + ":2: no active UI object named 'Ghost' to tap\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(clicks, 1);
    // 0.3 s is 18 frames of 1/60 s. The failing tap is due before frame 19, which is therefore not
    // traced, while the tap at 0.1 has already been counted.
    EXPECT_EQ(Trace().size(), 18u) << "the frames before the failed line were traced";
}

}  // namespace
