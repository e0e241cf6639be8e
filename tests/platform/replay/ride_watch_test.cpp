// The game's ask to watch the kept best ride: nothing unless the host offered one and the file
// is there, and each ask is taken once, after the frame.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/replay/ride_watch.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"

namespace {

using engine::RideWatch;

TEST(RideWatch, AnAskCountsOnlyWhenAKeptBestRideIsOfferedAndIsTakenOnce) {
    testing_support::TempFolder folder;
    const std::filesystem::path best = folder / "best.ride";
    struct Case {
        const char* name;
        bool offered;
        bool fileThere;
    };
    for (const Case c :
         {Case{"not offered (headless, a replay's engine)", false, true},
          Case{"offered, nothing kept yet", true, false}, Case{"offered and kept", true, true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(best);
        if (c.fileThere) {
            ASSERT_EQ(engine::WriteDurably(best, "BTLR"), "");
        }
        engine::Engine e;
        RideWatch& watch = RideWatch::Of(e);
        EXPECT_FALSE(watch.TakeAsk()) << "nothing asked yet";
        if (c.offered) watch.Offer(best);
        const bool can = c.offered && c.fileThere;
        EXPECT_EQ(watch.CanWatchBest(), can);
        watch.AskBest();
        const auto taken = watch.TakeAsk();
        EXPECT_EQ(taken.has_value(), can);
        if (taken) {
            EXPECT_EQ(*taken, best);
        }
        EXPECT_FALSE(watch.TakeAsk()) << "taken once";
    }
}

}  // namespace
