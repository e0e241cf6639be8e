// A weighted list: (key, weight) pairs in a chosen order, as the traffic draws read them,
// and the stable ordering by weight that puts the lightest first. It draws nothing itself.
#pragma once

#include <vector>

#include "platform/core/stable_sort.h"

namespace beetle {

struct WeightedPair {
    int key = 0;
    float weight = 0;

    bool operator==(const WeightedPair&) const = default;
};

using WeightedList = std::vector<WeightedPair>;

// Lightest first; pairs of equal weight keep the order they came in.
inline WeightedList SortedByWeight(WeightedList list) {
    engine::StableSort(
        list, [](const WeightedPair& a, const WeightedPair& b) { return a.weight < b.weight; });
    return list;
}

}  // namespace beetle
