/*
 * Forwards layer-name calls to the current engine's physics world and builds bit masks from layer
 * names.
 */
#include "platform/physics/layers.h"

#include "platform/core/engine.h"

namespace engine {

void Layers::Set(int layer, std::string name) {
    Engine::Current().physics().layers().Set(layer, std::move(name));
}

int Layers::NameToLayer(std::string_view name) {
    return Engine::Current().physics().layers().NameToLayer(name);
}

std::string Layers::LayerToName(int layer) {
    return Engine::Current().physics().layers().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const LayerNames& table = Engine::Current().physics().layers();
    unsigned mask = 0;
    // Names on layers 0 and 3 give 1 | 8 = 9. Layer 31 sets the top bit, so the returned int is
    // negative.
    for (std::string_view n : names)
        if (const int layer = table.NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine
