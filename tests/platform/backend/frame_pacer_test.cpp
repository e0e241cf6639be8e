// Frames keep to the display's beat when the swap does not hold them: a frame that ends early
// waits for its beat, a late one starts the beat again instead of rushing the next ones.
#include <gtest/gtest.h>

#include "platform/backend/frame_pacer.h"

namespace {

using engine::FramePacer;

TEST(FramePacer, AnUnknownRefreshPacesAtSixty) {
    EXPECT_DOUBLE_EQ(FramePacer(0).period(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer(-1).period(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer(144).period(), 1.0 / 144);
}

TEST(FramePacer, QuickFramesWaitForTheirBeat) {
    FramePacer pacer(50);  // a beat of 20 ms
    double now = 1.0;
    double wait = pacer.WaitAfter(now);
    EXPECT_NEAR(wait, 0.020, 1e-9);
    // Each frame takes 2 ms after its wait: the beat holds, the waits do not drift.
    for (int i = 0; i < 100; ++i) {
        now += wait + 0.002;
        wait = pacer.WaitAfter(now);
        EXPECT_NEAR(wait, 0.018, 1e-9) << i;
    }
}

TEST(FramePacer, ALateFrameRestartsTheBeat) {
    FramePacer pacer(50);
    EXPECT_NEAR(pacer.WaitAfter(0.0), 0.020, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(0.100), 0);  // 80 ms late: no wait, and no catching up
    EXPECT_NEAR(pacer.WaitAfter(0.101), 0.019, 1e-9);
    // From 0.120 on, swaps that hold each frame to the display leave nothing to wait for.
    EXPECT_NEAR(pacer.WaitAfter(0.140), 0.0, 1e-9);
    EXPECT_NEAR(pacer.WaitAfter(0.160), 0.0, 1e-9);
}

}  // namespace
