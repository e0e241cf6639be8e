// A stable sort whose merge sort the whole program shares: the items' order is found by
// sorting their indices through one plain comparison function, so the page's code holds one
// merge sort, not one for each element type and comparison. Not for a frame's sorts of many
// items (contacts, the draw order), which pay for the indices and the call per comparison.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Sorts 0..count-1 stably by less(context, a, b).
std::vector<std::size_t> StableOrder(std::size_t count, const void* context,
                                     bool (*less)(const void* context, std::size_t a,
                                                  std::size_t b));

// std::stable_sort(items, less), through StableOrder.
template <typename T, typename Less>
void StableSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    struct Context {
        const std::vector<T>& items;
        Less& less;
    } context{items, less};
    const std::vector<std::size_t> order =
        StableOrder(items.size(), &context, [](const void* c, std::size_t a, std::size_t b) {
            const auto& [list, by] = *static_cast<const Context*>(c);
            return static_cast<bool>(by(list[a], list[b]));
        });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace engine
