// The trigger pairs overlapping as of the last step, in a flat list sorted by the two collider
// ids, and the enter/stay/exit reports a new step's overlaps make. Delivering them is not here.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerPhase phase;
    Collider* a;  // the lower id; null once the collider has left the world
    Collider* b;
};

class TriggerPairs {
  public:
    void BeginStep() { current_.clear(); }
    // The pair overlaps in this step (either order; each pair at most once per step).
    void Overlapping(Collider& a, Collider& b);
    // New pairs Enter, kept ones Stay, lost ones Exit, in id order; a lost pair with a side
    // marked for destruction is dropped without a report.
    void EndStep();
    const std::vector<TriggerEvent>& events() const { return events_; }

    // The collider leaves the world: its pairs go without Exit, and its pending reports too.
    void Forget(const Collider& c);
    // Pairs overlapping as of the last step.
    std::size_t size() const { return pairs_.size(); }

  private:
    struct Pair {
        std::uint64_t lo;
        std::uint64_t hi;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };

    std::vector<Pair> pairs_;
    std::vector<Pair> current_;
    std::vector<Pair> next_;
    std::vector<TriggerEvent> events_;
};

}  // namespace engine
