// The game's ask to watch the kept best ride: nothing unless the host offered one and it is
// kept, each ask taken once, after the frame, as the kept file read then; a kept ride that
// cannot be read then is no ride to play; offered with the game's rules, a kept ride of other
// rules (or one whose header does not read) is as if none were kept.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/replay/ride_watch.h"
#include "platform/replay/ride_writer.h"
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

// A ride file of one quiet frame played by `rules`.
std::string RideOfRules(std::uint32_t rules) {
    engine::RideWriter writer;
    writer.Add(engine::RideFrame{0.02, {}, {}, {}, {}, {}});
    engine::RideHeader header;
    header.rulesVersion = rules;
    header.screen = {100, 100, 0, {}};
    return writer.Finish(header);
}

TEST(RideWatch, OfferedWithTheGamesRulesAKeptRideOfOthersIsAsIfNoneWereKept) {
    constexpr std::uint32_t Ours = 7;
    const struct {
        const char* name;
        std::optional<std::uint32_t> offeredRules;
        std::string file;
        bool watchable;
    } cases[] = {
        {"ours", Ours, RideOfRules(Ours), true},
        {"older rules", Ours, RideOfRules(Ours - 1), false},
        {"newer rules", Ours, RideOfRules(Ours + 1), false},
        {"no header to tell by", Ours, "BTLR", false},
        {"offered without rules: any", std::nullopt, RideOfRules(Ours + 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string kept = c.file;
        engine::Engine e;
        RideWatch& watch = RideWatch::Of(e);
        watch.Offer({[] { return true; }, [&kept] { return std::optional<std::string>(kept); }},
                    c.offeredRules);
        EXPECT_EQ(watch.CanWatchBest(), c.watchable);
        watch.AskBest();
        const auto taken = watch.TakeAsk();
        EXPECT_EQ(taken.has_value(), c.watchable);
        if (taken) {
            EXPECT_EQ(*taken, c.file);
        }
    }
    // Asked while ours was kept, taken once one of other rules is: nothing to play.
    std::string kept = RideOfRules(Ours);
    engine::Engine e;
    RideWatch& watch = RideWatch::Of(e);
    watch.Offer({[] { return true; }, [&kept] { return std::optional<std::string>(kept); }}, Ours);
    watch.AskBest();
    kept = RideOfRules(Ours + 1);
    EXPECT_FALSE(watch.TakeAsk());
}

}  // namespace
