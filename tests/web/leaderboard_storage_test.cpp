// The page keeps the stand-in leaderboard under its own key of the storage, beside the
// preferences and the rides, and hands a refused read on as the refusal it is.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/web/leaderboard_storage.h"
#include "platform/backend/web/local_storage_store.h"
#include "web/memory_storage_area.h"

namespace {

using namespace engine;

using Area = testing_support::MemoryStorageArea;

TEST(LeaderboardStorage, KeepsTheTableUnderItsOwnKeyAndPassesRefusalsOn) {
    auto area = std::make_shared<Area>();
    const sdk::LeaderboardKeeper keeper = StorageLeaderboardKeeper(area);
    ASSERT_TRUE(keeper);
    EXPECT_FALSE(keeper.read().text) << "nothing kept on a first visit";
    EXPECT_EQ(keeper.write("{\"version\":1,\"rows\":[]}\n"), "");
    EXPECT_EQ(area->items.size(), 1u);
    EXPECT_EQ(area->items.count(LeaderboardKey), 1u);
    EXPECT_NE(std::string(LeaderboardKey), LocalStorageStore::DefaultKey);
    EXPECT_EQ(keeper.read().text, "{\"version\":1,\"rows\":[]}\n");

    area->writeRefusal = "QuotaExceededError";
    EXPECT_EQ(keeper.write("{}"), "QuotaExceededError");
    area->readRefusal = "SecurityError";
    const sdk::KeptLeaderboard refused = keeper.read();
    EXPECT_EQ(refused.refused, "SecurityError");
    EXPECT_FALSE(refused.text);
}

}  // namespace
