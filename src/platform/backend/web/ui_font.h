// The UI font built into the page: the desktop's DejaVu Sans Bold cut down at build time to the
// characters the font carries (font.h), since the whole file would be most of what the page
// loads, and a page has no folder to find it in.
#pragma once

#include <vector>

namespace engine {

// The font file's bytes, for Font::FromBytes.
std::vector<unsigned char> UiFontFile();

}  // namespace engine
