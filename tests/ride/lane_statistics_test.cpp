// The way shares that bias the traffic and the weighted walk that draws from them: the walk
// at the ends of [0, 1], weights that do not sum to 1, the stable order of the shares and the
// ways a group takes on a fresh installation.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "ride/advanced_random.h"
#include "ride/game_statistics.h"
#include "support/engine_fixture.h"

namespace beetle {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// WeightedPair. Elsewhere a failed comparison of pairs or lists would not pick it up.
inline void PrintTo(const WeightedPair& p, std::ostream* os) {
    *os << "(" << p.key << ", " << p.weight << ")";
}
}  // namespace beetle

namespace {

using beetle::AdvancedRandom;
using beetle::GameStatistics;
using beetle::WeightedList;
using beetle::WeightedPair;

class LaneStatisticsTest : public testing_support::EngineTest {
  protected:
    // Writes all four keys, "0_stayTime" to "3_stayTime", so each case fully replaces the times
    // left by the case before it.
    static void SetStayTimes(std::array<float, 4> times) {
        for (int way = 0; way < 4; ++way)
            engine::Prefs::SetFloat(std::to_string(way) + "_stayTime",
                                    times[static_cast<std::size_t>(way)]);
    }
};

// The shares of stay times 10, 30, 60 and 0 for ways 0 to 3: each time over the total of 100,
// lightest first, which puts way 3 at the front.
const WeightedList Example{{3, 0}, {0, 0.1f}, {1, 0.3f}, {2, 0.6f}};

TEST(WeightedWalk, ChoosesThePairWhoseWeightTheDrawFallsIn) {
    struct Case {
        const char* name;
        WeightedList list;
        float r;
        WeightedPair chosen;
    };
    // The running totals are 0.5, 1.2 and 2.1, so even the largest draw, 1, stops at the second
    // pair.
    const WeightedList heavy{{0, 0.5f}, {1, 0.7f}, {2, 0.9f}};
    for (const Case& c : {
             // The expected pair is the first whose running total reaches r, with equality
             // counting as reached. In Example the totals are 0, 0.1, 0.4 and 1, so 0.35 passes
             // 0.1 and stops at 0.4, key 1. When no total reaches r, the last pair is taken.
             Case{"ZeroTakesTheFirstPairEvenOfWeightZero", Example, 0, {3, 0}},
             Case{"WalksPastLighterPairs", Example, 0.35f, {1, 0.3f}},
             Case{"OneReachesTheLastPair", Example, 1, {2, 0.6f}},
             Case{"AtTheEdgeOfAPairItIsThatPair", {{5, 0.25f}, {6, 0.75f}}, 0.25f, {5, 0.25f}},
             Case{"OverweightListFirstPair", heavy, 0.5f, {0, 0.5f}},
             Case{"OverweightListEndsBeforeTheLastPair", heavy, 1, {1, 0.7f}},
             Case{"TooLightListFallsThroughToTheLast", {{7, 0.1f}, {8, 0.2f}}, 0.9f, {8, 0.2f}},
             Case{"AllZeroFallsThroughToTheLast", {{0, 0}, {1, 0}, {2, 0}}, 0.5f, {2, 0}},
             Case{"EmptyListChoosesNothing", {}, 0.5f, {0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdvancedRandom::Choose(c.list, c.r), c.chosen);
    }
}

TEST(WeightedWalk, PairsBehindAnOverweightStartAreNeverReached) {
    const WeightedList heavy{{0, 0.5f}, {1, 0.7f}, {2, 0.9f}};
    // Covers [0, 1] in hundredths with both ends included.
    for (int i = 0; i <= 100; ++i)
        EXPECT_NE(AdvancedRandom::Choose(heavy, static_cast<float>(i) / 100).key, 2);
}

TEST_F(LaneStatisticsTest, DrawsUseOneNumberOfTheSharedGenerator) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        // A second generator with the same seed predicts what the shared one will deliver, without
        // drawing from it.
        engine::RandomSource same(seed);
        engine().random().Seed(seed);
        EXPECT_EQ(AdvancedRandom::RandomNumberWithFrequency2(Example),
                  AdvancedRandom::Choose(Example, same.Value()));
        // This compares the second number of both generators. Had the call above drawn more or
        // less than one number, the two would be out of step here.
        EXPECT_EQ(AdvancedRandom::RandomNumberWithFrequency(Example),
                  AdvancedRandom::Choose(Example, same.Value()).key);
    }
}

TEST_F(LaneStatisticsTest, WaySharesAreOrderedLightestFirstAndEqualSharesKeepWayOrder) {
    struct Case {
        const char* name;
        std::array<float, 4> times;
        WeightedList shares;
    };
    // Three equal times of 5 out of a total of 15. Written as the division, not as a rounded
    // decimal, because the comparison below leaves no tolerance.
    const float third = 5.0f / 15.0f;
    for (const Case& c : {
             // With a total of 0 the shares have to come out as 0, not as the NaN that 0 / 0 would
             // give, and the tie leaves the ways in the order 0 to 3.
             Case{"FreshInstallation", {0, 0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
             Case{"Example", {10, 30, 60, 0}, {{3, 0}, {0, 0.1f}, {1, 0.3f}, {2, 0.6f}}},
             Case{"EqualTimesKeepWayOrder",
                  {5, 5, 0, 5},
                  {{2, 0}, {0, third}, {1, third}, {3, third}}},
             Case{"OneWayOnly", {0, 0, 7, 0}, {{0, 0}, {1, 0}, {3, 0}, {2, 1}}},
         }) {
        SCOPED_TRACE(c.name);
        SetStayTimes(c.times);
        EXPECT_EQ(GameStatistics::GetFavoriteWayFrequency(), c.shares);
    }
}

TEST_F(LaneStatisticsTest, SharesFollowTheStayTimesTheCarAdds) {
    // Way 0 gets its 2 seconds in two parts, so the adds must accumulate. Of the total of 4, ways
    // 0 and 2 hold 0.5 each, and the tie keeps 0 before 2.
    GameStatistics::IncreaseWayStayTimeBy(0, 1);
    GameStatistics::IncreaseWayStayTimeBy(2, 2);
    GameStatistics::IncreaseWayStayTimeBy(0, 1);
    EXPECT_EQ(GameStatistics::GetFavoriteWayFrequency(),
              (WeightedList{{1, 0}, {3, 0}, {0, 0.5f}, {2, 0.5f}}));
}

TEST_F(LaneStatisticsTest, OnAFreshInstallationWaysAreTakenFromTheRight) {
    // As the spawner draws a group's ways: each chosen way leaves the candidates.
    auto drawAll = [](auto draw) {
        WeightedList candidates = GameStatistics::GetFavoriteWayFrequency();
        std::vector<int> ways;
        while (!candidates.empty()) {
            const WeightedPair p = draw(candidates);
            ways.push_back(p.key);
            // Erases by value, which removes just the chosen pair because the keys differ. The
            // list shrinks each turn, so the loop ends.
            std::erase(candidates, p);
        }
        return ways;
    };
    // With all weights 0 no running total reaches a draw above 0, so the walk falls through to the
    // last candidate each time: 3, then 2, 1 and 0.
    const std::vector<int> fromTheRight{3, 2, 1, 0};
    for (const float r : {0.001f, 0.5f, 1.0f}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(drawAll([r](const WeightedList& l) { return AdvancedRandom::Choose(l, r); }),
                  fromTheRight);
    }
    for (const std::uint64_t seed : {1u, 5u, 42u}) {
        SCOPED_TRACE(seed);
        engine().random().Seed(seed);
        EXPECT_EQ(drawAll([](const WeightedList& l) {
                      return AdvancedRandom::RandomNumberWithFrequency2(l);
                  }),
                  fromTheRight);
    }
    // Only a draw of exactly 0 takes the leftmost candidate.
    EXPECT_EQ(drawAll([](const WeightedList& l) { return AdvancedRandom::Choose(l, 0); }),
              (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
