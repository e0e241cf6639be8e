// The ride's pause played from outside: a script taps the pause control, presses P and
// Escape and makes the app lose focus; the trace shows the pause popup open, the ride still,
// the count of 3, 2, 1 after each resume and the countdown going on from exactly where it
// stood. Coming back into focus resumes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_fixture.h"
#include "support/ride_store.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;
using testing_support::FrameAt;

class PauseScript : public testing::Test {
  protected:
    std::vector<json> Run(const std::string& script) {
        const std::string data = (folder / "data").string();
        testing_support::StoreWithTutorialShown(data);
        folder.Write("ride.txt", script);
        EXPECT_EQ(beetle::RunApp({"--headless", "--scene", "MainScene", "--seed", "3", "--data-dir",
                                  data, "--trace", (folder / "trace.jsonl").string(), "--script",
                                  (folder / "ride.txt").string()}),
                  0);
        return testing_support::ReadTrace((folder / "trace.jsonl").string());
    }
    testing_support::TempFolder folder;
};

// Each pause opened at `open` and answered at `resume`, with how it was asked.
struct Pause {
    double open;
    double resume;
    const char* how;
};

TEST_F(PauseScript, TheControlTheKeysAndALostFocusPauseAndTheCountResumesExactly) {
    const auto frames =
        Run("2.0 tap PauseButton\n"
            "3.5 tap ResumeButton\n"
            "8.0 key P\n"
            "9.5 key Enter\n"
            "14.0 key Escape\n"
            "15.5 key P\n"
            "20.0 focus off\n"
            "21.0 focus on\n"
            "23.5 key Escape\n"
            "28.0 quit\n");
    ASSERT_FALSE(frames.empty());
    for (const json& f : frames)
        ASSERT_FALSE(f.is_discarded());
    for (const Pause& p : {Pause{2.0, 3.5, "the control"}, Pause{8.0, 9.5, "P"},
                           Pause{14.0, 15.5, "Escape"}, Pause{20.0, 23.5, "a lost focus"}}) {
        SCOPED_TRACE(p.how);
        EXPECT_EQ(FrameAt(frames, p.open - 0.2)["popups"]["PausePopup"], "closed");
        EXPECT_EQ(FrameAt(frames, p.open - 0.2)["timeScale"], 1.0);
        const json& paused = FrameAt(frames, p.open + 0.3);
        EXPECT_NE(paused["popups"]["PausePopup"], "closed");
        EXPECT_EQ(paused["timeScale"], 0.0);
        EXPECT_EQ(paused["counting"], false);
        const double left = paused["remaining"].get<double>();
        EXPECT_EQ(FrameAt(frames, p.resume - 0.1)["popups"]["PausePopup"], "open")
            << "it stays until answered";
        for (const auto& [after, shown] : {std::pair{0.5, 3}, {1.5, 2}, {2.5, 1}}) {
            const json& f = FrameAt(frames, p.resume + after);
            EXPECT_EQ(f["resumeCount"], shown);
            EXPECT_EQ(f["timeScale"], 0.0);
            EXPECT_EQ(f["remaining"].get<double>(), left);
        }
        // The first frame of the going ride still shows the time the pause kept.
        const json* going = nullptr;
        for (const json& f : frames)
            if (f["unscaledTime"].get<double>() > p.resume && f["counting"] == true) {
                going = &f;
                break;
            }
        ASSERT_NE(going, nullptr);
        // Three seconds from the press, give or take the frames a tap or key takes to land.
        EXPECT_NEAR((*going)["unscaledTime"].get<double>() - p.resume, 3.0, 0.1);
        EXPECT_EQ((*going)["remaining"].get<double>(), left);
        EXPECT_EQ((*going)["resumeCount"], nullptr);
        EXPECT_EQ((*going)["timeScale"], 1.0);
    }
}

}  // namespace
