// The painting budget of a starting screen: without a limit every picture is painted in full;
// a zero limit paints none in full; any other gives each frame its first picture and those
// asked for before the frame's time is spent, counted afresh from every frame's start.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/paint_budget.h"

namespace {

using engine::PaintBudget;

struct Case {
    std::string what;
    std::optional<double> limit;
    // Seconds each picture takes, for two frames; the answers Full gives before each.
    std::vector<double> costs;
    std::vector<bool> full;
};

TEST(PaintBudget, EachFrameGetsItsFirstPictureAndThoseThatStartWithinItsTime) {
    const std::vector<Case> cases = {
        {"no limit", std::nullopt, {1, 1, 1}, {true, true, true}},
        {"zero", 0.0, {0, 0, 0}, {false, false, false}},
        {"the first, even when it overruns", 0.008, {0.030, 0, 0}, {true, false, false}},
        {"those that start in time", 0.008, {0.003, 0.006, 0.002, 0}, {true, true, false, false}},
        {"cheap ones all", 0.008, {0.001, 0.001, 0.001}, {true, true, true}},
    };
    for (const Case& c : cases) {
        double now = 100;
        PaintBudget budget([&now] { return now; });
        budget.Set(c.limit);
        // The same pictures in two frames: the second frame's time starts anew.
        for (int frame = 0; frame < 2; ++frame) {
            now += 0.5;  // between frames
            budget.StartFrame();
            for (std::size_t i = 0; i < c.costs.size(); ++i) {
                EXPECT_EQ(budget.Full(), c.full[i]) << c.what << ", frame " << frame << ", " << i;
                now += c.costs[i];
            }
        }
    }
}

TEST(PaintBudget, ANewLimitHoldsFromTheNextFrame) {
    double now = 0;
    PaintBudget budget([&now] { return now; });
    EXPECT_TRUE(budget.Full()) << "no limit at first";
    budget.Set(0.0);
    budget.StartFrame();
    EXPECT_FALSE(budget.Full());
    budget.Set(0.010);
    budget.StartFrame();
    EXPECT_TRUE(budget.Full());
    now += 0.020;
    EXPECT_FALSE(budget.Full());
    budget.Set(std::nullopt);
    budget.StartFrame();
    EXPECT_TRUE(budget.Full());
    EXPECT_TRUE(budget.Full());
}

}  // namespace
