// The shared stable sort: the same order as std::stable_sort for every length around the
// merge sort's cut-overs, items of equal keys in the order they came, move-only items moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/stable_sort.h"

namespace {

using Keyed = std::pair<int, int>;  // key, arrival

TEST(StableSort, OrdersAsTheStandardStableSortAtEveryLength) {
    std::mt19937 random(7);
    for (const int length : {0, 1, 2, 3, 7, 8, 9, 31, 32, 33, 200, 1000}) {
        std::vector<Keyed> items;
        for (int i = 0; i < length; ++i)
            items.emplace_back(static_cast<int>(random() % 5), i);  // many equal keys
        std::vector<Keyed> expected = items;
        const auto byKey = [](const Keyed& a, const Keyed& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        engine::StableSort(items, byKey);
        EXPECT_EQ(items, expected) << length;
    }
}

TEST(StableSort, MovesItemsThatCannotBeCopied) {
    std::vector<std::unique_ptr<int>> items;
    for (const int v : {3, 1, 2, 1})
        items.push_back(std::make_unique<int>(v));
    const int* firstOne = items[1].get();
    engine::StableSort(items, [](const auto& a, const auto& b) { return *a < *b; });
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].get(), firstOne);
    EXPECT_EQ((std::vector<int>{*items[0], *items[1], *items[2], *items[3]}),
              (std::vector<int>{1, 1, 2, 3}));
}

}  // namespace
