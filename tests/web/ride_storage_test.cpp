// The page keeps the last ride and the best one as base64 text in its storage: the best only
// until a ride beats it, a damaged best given way, a storage that cannot be read left alone;
// and the best is handed back to watch as the file it was, or not at all.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/web/ride_storage.h"
#include "platform/replay/base64.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_writer.h"
#include "web/memory_storage_area.h"

namespace {

using namespace engine;

using Area = testing_support::MemoryStorageArea;

// The score of the ride kept under the key, read back as a replay would.
std::int64_t ScoreUnder(const Area& area, const char* key) {
    const auto bytes = FromBase64(area.items.at(key));
    EXPECT_TRUE(bytes);
    const RideCheck check = CheckRide(bytes.value_or(""));
    EXPECT_TRUE(check.header) << check.error;
    return check.header ? check.header->finalScore : -1;
}

void Keep(Area& area, std::int64_t score) {
    RideWriter writer;
    writer.Add(RideFrame{1.0 / 60, {}, {}, {}, {}, {}});
    RideHeader header;
    header.screen = {100, 100, 0, {}};
    header.finalScore = score;
    const std::string file = writer.Finish(header);
    EXPECT_EQ(KeepRideInStorage(area, file, header), "");
}

TEST(RideStorage, KeepsTheLastAlwaysAndTheBestUntilBeaten) {
    Area area;
    for (const auto& [score, best] :
         std::vector<std::pair<int, int>>{{40, 40}, {20, 40}, {60, 60}}) {
        Keep(area, score);
        EXPECT_EQ(ScoreUnder(area, LastRideKey), score);
        EXPECT_EQ(ScoreUnder(area, BestRideKey), best);
    }
    area.items[BestRideKey] = "not base64!";
    Keep(area, 1);
    EXPECT_EQ(ScoreUnder(area, BestRideKey), 1);
}

TEST(RideStorage, AStorageThatCannotBeReadKeepsItsBest) {
    Area area;
    Keep(area, 40);
    area.readRefusal = "switched off";
    Keep(area, 90);
    area.readRefusal.clear();
    EXPECT_EQ(ScoreUnder(area, LastRideKey), 90);
    EXPECT_EQ(ScoreUnder(area, BestRideKey), 40);
}

TEST(RideStorage, TheBestIsHandedBackToWatchAsTheFileItWas) {
    const auto area = std::make_shared<Area>();
    const RideWatch::KeptRide best = StorageBestRide(area);
    EXPECT_FALSE(best.kept()) << "nothing kept yet";
    EXPECT_FALSE(best.read());
    Keep(*area, 40);
    ASSERT_TRUE(best.kept());
    const std::optional<std::string> file = best.read();
    ASSERT_TRUE(file);
    EXPECT_EQ(ToBase64(*file), area->items.at(BestRideKey));
    EXPECT_EQ(CheckRide(*file).header->finalScore, 40);

    // What a storage holds that is no ride's file reads as none; one it cannot read, too.
    struct Case {
        const char* name;
        std::string stored;
        std::string refusal;
        bool kept;  // what the control is shown on; the ask then plays nothing
    };
    for (const Case& c :
         {Case{"not base64", "not base64!", "", true},
          Case{"longer than any ride", ToBase64(std::string(RideLimits::MaxFileBytes + 1, 'x')), "",
               true},
          Case{"a storage switched off", area->items.at(BestRideKey), "off", false}}) {
        SCOPED_TRACE(c.name);
        area->items[BestRideKey] = c.stored;
        area->readRefusal = c.refusal;
        EXPECT_EQ(best.kept(), c.kept);
        EXPECT_FALSE(best.read());
    }
}

}  // namespace
