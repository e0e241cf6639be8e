/*
 * Sorts indices instead of items, so the caller's items are not moved here.
 */
#include "platform/core/stable_sort.h"

#include <algorithm>
#include <numeric>

namespace engine {

std::vector<std::size_t> StableOrder(std::size_t count, const void* context,
                                     bool (*less)(const void* context, std::size_t a,
                                                  std::size_t b)) {
    std::vector<std::size_t> order(count);
    // Ascending indices make ties keep the items' order: keys 3, 1, 3 give 1, 0, 2.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(context, a, b); });
    return order;
}

}  // namespace engine
