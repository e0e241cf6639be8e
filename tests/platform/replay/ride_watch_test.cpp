// The game's ask to watch the kept best ride: nothing unless the host offered one and it is
// kept, each ask taken once, after the frame, as the kept file read then; a kept ride that
// cannot be read then is no ride to play.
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
        if (c.offered) watch.Offer(RideWatch::InFile(best));
        const bool can = c.offered && c.fileThere;
        EXPECT_EQ(watch.CanWatchBest(), can);
        watch.AskBest();
        // Kept again after the ask: the file as it is when the host takes the ask.
        if (can) {
            ASSERT_EQ(engine::WriteDurably(best, "BTLR2"), "");
        }
        const auto taken = watch.TakeAsk();
        EXPECT_EQ(taken.has_value(), can);
        if (taken) {
            EXPECT_EQ(*taken, "BTLR2");
        }
        EXPECT_FALSE(watch.TakeAsk()) << "taken once";
    }
}

TEST(RideWatch, AKeptRideThatCannotBeReadWhenTakenPlaysNothing) {
    testing_support::TempFolder folder;
    const std::filesystem::path best = folder / "best.ride";
    ASSERT_EQ(engine::WriteDurably(best, "BTLR"), "");
    engine::Engine e;
    RideWatch& watch = RideWatch::Of(e);
    watch.Offer(RideWatch::InFile(best));
    watch.AskBest();
    std::filesystem::remove(best);
    std::filesystem::create_directory(best);  // something there, not a file
    EXPECT_FALSE(watch.CanWatchBest());
    EXPECT_FALSE(watch.TakeAsk());
    EXPECT_FALSE(watch.TakeAsk());

    // A host's own place that says a ride is kept but hands none out.
    RideWatch::KeptRide broken;
    broken.kept = [] { return true; };
    broken.read = [] { return std::optional<std::string>(); };
    watch.Offer(broken);
    EXPECT_TRUE(watch.CanWatchBest());
    watch.AskBest();
    EXPECT_FALSE(watch.TakeAsk());
}

}  // namespace
