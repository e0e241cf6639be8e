#include "ride/advanced_random.h"

#include "platform/core/random.h"

namespace beetle {

int AdvancedRandom::RandomNumberWithFrequency(
    std::span<const WeightedPair> numbersWithFrequencies) {
    return RandomNumberWithFrequency2(numbersWithFrequencies).key;
}

WeightedPair AdvancedRandom::RandomNumberWithFrequency2(
    std::span<const WeightedPair> numbersWithFrequencies) {
    return Choose(numbersWithFrequencies, engine::Random::Value());
}

WeightedPair AdvancedRandom::Choose(std::span<const WeightedPair> numbersWithFrequencies, float r) {
    // No pair to fall back on: nothing is chosen rather than reading past the list.
    if (numbersWithFrequencies.empty()) return {};
    for (const WeightedPair& pair : numbersWithFrequencies) {
        if (r <= pair.weight) return pair;
        r -= pair.weight;
    }
    return numbersWithFrequencies.back();
}

}  // namespace beetle
