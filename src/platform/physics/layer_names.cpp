/*
 * Keeps a fixed table of layer names and looks them up both ways, scanning upward from layer 0 for
 * a name.
 */
#include "platform/physics/layer_names.h"

#include "platform/core/fatal.h"

namespace engine {

LayerNames::LayerNames() {
    names_[0] = "Default";
}

void LayerNames::Set(int layer, std::string name) {
    ENGINE_CHECK(IsLayer(layer), "a layer index is 0..31");
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) const {
    return IsLayer(layer) ? names_[static_cast<std::size_t>(layer)] : std::string();
}

}  // namespace engine
