// How many diamonds of each colour a ride collected, in the order the colours were entered
// (blue, green, purple, red): the result screen walks it in that order. A small ordered map.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ride/collectible_type.h"

namespace beetle {

class DiamondCounts {
  public:
    using Entry = std::pair<CollectibleType, int>;

    // The four diamond colours at 0, entered blue, green, purple, red.
    static DiamondCounts ForDiamonds() {
        DiamondCounts counts;
        for (CollectibleType type : {CollectibleType::DiamondBlue, CollectibleType::DiamondGreen,
                                     CollectibleType::DiamondPurple, CollectibleType::DiamondRed})
            counts[type] = 0;
        return counts;
    }

    // The count for a colour; a colour not yet entered is entered at the end with 0.
    int& operator[](CollectibleType type) {
        for (auto& e : entries_)
            if (e.first == type) return e.second;
        entries_.emplace_back(type, 0);
        return entries_.back().second;
    }
    int Get(CollectibleType type) const {
        for (const auto& e : entries_)
            if (e.first == type) return e.second;
        return 0;
    }
    bool Contains(CollectibleType type) const {
        for (const auto& e : entries_)
            if (e.first == type) return true;
        return false;
    }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace beetle
