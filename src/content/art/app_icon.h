// The app's icons for a phone's home screen and the page's manifest: the Beetle on its road
// under the menu's sky, square at any side, and the files the page carries (web/). Painted
// here, written by the beetle-icons tool; it reads no files.
#pragma once

#include <string_view>

#include "platform/render/pixmap.h"

namespace beetle::art {

enum class IconShape {
    Rounded,  // corners cut round and clear, the car large: a launcher shows it as it is
    Filled,   // to every edge, the car inside the middle circle any launcher's mask leaves
};

engine::Pixmap PaintAppIcon(int side, IconShape shape);

struct AppIconFile {
    std::string_view name;  // in web/, as the manifest and index.html name it
    int side;
    IconShape shape;
};

// The manifest's 192 and 512 and its maskable one, and the apple-touch-icon (Safari lays its
// own corners over a filled square).
inline constexpr AppIconFile AppIconFiles[] = {
    {"icon-192.png", 192, IconShape::Rounded},
    {"icon-512.png", 512, IconShape::Rounded},
    {"icon-maskable-512.png", 512, IconShape::Filled},
    {"apple-touch-icon.png", 180, IconShape::Filled},
};

}  // namespace beetle::art
