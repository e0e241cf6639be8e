// The authored ride driven from outside, as anyone checking the game would: the program with
// a script of real swipes and a jump, read back through its trace. The first run on a fresh
// data folder stops at the tutorial; the second run on the same folder drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "content/ride_layout.h"
#include "input/swipe_manager.h"
#include "platform/store/temp_folder.h"
#include "ride/beetle_controller.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;
using testing_support::FrameAt;
namespace L = beetle::layout;

class RideScript : public testing::Test {
  protected:
    std::vector<json> Run(const std::string& script, const std::vector<std::string>& more = {}) {
        folder.Write("ride.txt", script);
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      "MainScene",
                                      "--seed",
                                      "3",
                                      "--script",
                                      (folder / "ride.txt").string(),
                                      "--trace",
                                      (folder / "trace.jsonl").string(),
                                      "--data-dir",
                                      (folder / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        const int code = beetle::RunApp(args);
        EXPECT_EQ(code, 0);
        return testing_support::ReadTrace((folder / "trace.jsonl").string());
    }
    testing_support::TempFolder folder;
};

TEST_F(RideScript, SwipesAndAJumpShowInTheTrace) {
    // A fresh store: the first ride pauses on the tutorial, and no swipe moves the car.
    const auto first = Run("0.5 swipe left\n1.5 quit\n");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back()["scene"], "MainScene");
    EXPECT_EQ(first.back()["timeScale"], 0.0);
    EXPECT_EQ(first.back()["way"], 2);

    // The same folder again: past the tutorial, the ride runs.
    const auto ride =
        Run("0.5 swipe left\n"
            "1.2 swipe left\n"
            "1.9 swipe right\n"
            "2.6 swipe up\n"
            "3.0 key Right\n"  // in the air: refused
            "4.0 quit\n");
    for (const json& f : ride)
        ASSERT_FALSE(f.is_discarded());
    EXPECT_EQ(FrameAt(ride, 0.4)["way"], 2);
    EXPECT_EQ(FrameAt(ride, 1.1)["way"], 1);
    EXPECT_EQ(FrameAt(ride, 1.8)["way"], 0);
    EXPECT_NEAR(FrameAt(ride, 1.8)["x"].get<double>(), L::WayX[0], 1e-3);
    EXPECT_EQ(FrameAt(ride, 2.5)["way"], 1);
    EXPECT_EQ(FrameAt(ride, 3.9)["way"], 1) << "a lane key in the air is refused";

    double peak = -100;
    for (const json& f : ride)
        if (f["unscaledTime"].get<double>() > 2.6) peak = std::max(peak, f["y"].get<double>());
    EXPECT_GT(peak - L::CarRestY, L::CarBodySize.y) << "the jump clears a car's height";
    EXPECT_NEAR(ride.back()["y"].get<double>(), L::CarRestY, 0.02);

    EXPECT_EQ(ride.back()["timeScale"], 1.0);
    EXPECT_GT(ride.back()["speed"].get<double>(), FrameAt(ride, 1.0)["speed"].get<double>());
    EXPECT_GT(ride.back()["roadObjects"].get<int>(), 0) << "traffic comes down the road";
}

// The tutorial's Play, pressed while swipes are off and let go as it hides, starts the ride
// and nothing else: the car stays on the road.
TEST_F(RideScript, TheTutorialsPlayIsNoSwipe) {
    const auto ride = Run("1.5 tap PlayButton\n4.0 quit\n");
    ASSERT_FALSE(ride.empty());
    EXPECT_EQ(ride.back()["timeScale"], 1.0) << "Play started the ride";
    for (const json& f : ride) {
        EXPECT_EQ(f["swipe"], "None") << f.dump();
        EXPECT_NEAR(f["y"].get<double>(), L::CarRestY, 0.02) << f.dump();
    }
}

// A flick, the whole drag between two frames, changes the way as a swipe does, also when the
// frames come only ten or five a second.
TEST_F(RideScript, AFlickChangesTheWayLikeASwipeAtFewFramesASecond) {
    Run("0.5 quit\n");  // the tutorial, once
    for (const double step : {0.1, 0.2})
        for (const std::string command : {"flick", "swipe"}) {
            SCOPED_TRACE(command + " at --step " + std::to_string(step));
            const auto ride =
                Run("1.0 " + command + " left\n3.0 quit\n", {"--step", std::to_string(step)});
            ASSERT_FALSE(ride.empty());
            for (const json& f : ride)
                ASSERT_FALSE(f.is_discarded());
            EXPECT_EQ(ride.back()["timeScale"], 1.0) << "the ride runs";
            EXPECT_EQ(FrameAt(ride, 0.9)["way"], 2);
            EXPECT_EQ(ride.back()["way"], 1);
            // A flick's press shows in one frame and its release in the next.
            if (command == "flick") {
                EXPECT_EQ(FrameAt(ride, 1.0 + 2.5 * step)["way"], 1);
            }
        }
}

}  // namespace
