/*
 * Turns a step's overlaps into events by comparing them with the last step's pairs. Overlapping
 * gathers pairs in any order; EndStep sorts them and merges the two sorted lists. The surviving
 * pairs become the list the next step is compared with.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace engine {

void TriggerPairs::Overlapping(Collider& a, Collider& b) {
    const std::uint64_t ia = a.GetInstanceID();
    const std::uint64_t ib = b.GetInstanceID();
    // Lower id first, so (7, 3) and (3, 7) make the same pair and match across steps.
    current_.push_back(ia < ib ? Pair{ia, ib, &a, &b} : Pair{ib, ia, &b, &a});
}

void TriggerPairs::EndStep() {
    std::sort(current_.begin(), current_.end());
    next_.clear();
    events_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        // With pairs_ 1-2, 1-3 and current_ 1-3, 2-3: 1-2 exits, 1-3 stays, 2-3 enters.
        const bool takeNew = i == pairs_.size() || (j < current_.size() && current_[j] < pairs_[i]);
        const bool takeOld = j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j]);
        if (takeNew) {
            const Pair& p = current_[j++];
            events_.push_back({TriggerPhase::Enter, p.a, p.b});
            next_.push_back(p);
        } else if (takeOld) {
            const Pair& p = pairs_[i++];
            if (p.a && p.b && !p.a->isGone() && !p.b->isGone())
                events_.push_back({TriggerPhase::Exit, p.a, p.b});
        } else {
            const Pair& p = current_[j++];
            ++i;
            events_.push_back({TriggerPhase::Stay, p.a, p.b});
            next_.push_back(p);
        }
    }
    pairs_.swap(next_);
}

void TriggerPairs::Forget(const Collider& c) {
    const auto gone = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), gone), pairs_.end());
    current_.erase(std::remove_if(current_.begin(), current_.end(), gone), current_.end());
    // Nulled rather than erased, so the list keeps its length and order for a caller partway
    // through it.
    for (TriggerEvent& e : events_) {
        if (e.a == &c) e.a = nullptr;
        if (e.b == &c) e.b = nullptr;
    }
}

}  // namespace engine
