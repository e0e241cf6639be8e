// Layer names and layer masks for game code, on the current engine's physics world.
// Names are per engine; nothing here is kept in statics.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct Layers {
    static void Set(int layer, std::string name);
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

struct LayerMask {
    // One bit per named layer; names no layer carries add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace engine
