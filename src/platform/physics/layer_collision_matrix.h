// Which pairs of layers interact, both for solid contacts and for trigger reports.
// Symmetric; every pair collides until told otherwise. Knows nothing of layer names.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/fatal.h"
#include "platform/physics/layer_names.h"

namespace engine {

class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(~std::uint32_t{0}); }

    void Ignore(int a, int b, bool ignore = true) {
        ENGINE_CHECK(IsLayer(a) && IsLayer(b), "a layer index is 0..31");
        Set(a, b, !ignore);
        Set(b, a, !ignore);
    }
    bool Ignored(int a, int b) const {
        ENGINE_CHECK(IsLayer(a) && IsLayer(b), "a layer index is 0..31");
        return !Collides(a, b);
    }
    // Unchecked: the step validates layers once per collider.
    bool Collides(int a, int b) const {
        return (rows_[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b)) & 1u;
    }

  private:
    void Set(int row, int col, bool on) {
        const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(col);
        auto& r = rows_[static_cast<std::size_t>(row)];
        r = on ? (r | bit) : (r & ~bit);
    }

    std::array<std::uint32_t, LayerCount> rows_;
};

}  // namespace engine
