// The names of the 32 layers of one engine ("Default" is layer 0), kept by its physics world.
// Only names: which layers collide lives in LayerCollisionMatrix.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int LayerCount = 32;

inline bool IsLayer(int layer) {
    return layer >= 0 && layer < LayerCount;
}

class LayerNames {
  public:
    LayerNames();

    // An empty name clears the layer's name.
    void Set(int layer, std::string name);
    // The lowest layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer or an index outside 0..31.
    std::string LayerToName(int layer) const;

  private:
    std::array<std::string, LayerCount> names_;
};

}  // namespace engine
