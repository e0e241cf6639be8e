// Draws from a weighted list with one number of the shared random generator: the walk that
// gives each pair its weight's share of [0, 1]. It never seeds the generator.
#pragma once

#include <span>

#include "ride/weighted_list.h"

namespace beetle {

class AdvancedRandom {
  public:
    // The key of the chosen pair.
    static int RandomNumberWithFrequency(std::span<const WeightedPair> numbersWithFrequencies);
    // The chosen pair itself, key and weight.
    static WeightedPair RandomNumberWithFrequency2(
        std::span<const WeightedPair> numbersWithFrequencies);

    // The walk for a drawn r in [0, 1]: the first pair whose weight reaches what is left of r,
    // else the last pair (weights that sum to less than r). An empty list gives (0, 0).
    static WeightedPair Choose(std::span<const WeightedPair> numbersWithFrequencies, float r);
};

}  // namespace beetle
