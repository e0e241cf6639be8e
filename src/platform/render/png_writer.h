// Writes a Pixmap as a PNG file (8-bit RGBA), for screenshots and for looking at the art.
// Its own small deflate (fixed codes, greedy matches); it reads no PNGs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/pixmap.h"

namespace engine {

std::vector<std::uint8_t> EncodePng(const Pixmap& pixmap);
bool WritePng(const Pixmap& pixmap, const std::string& path);

// The checksums PNG and zlib use, exposed so tests can check chunks.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

}  // namespace engine
