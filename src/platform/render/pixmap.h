// A picture in memory: width x height RGBA8 pixels, straight alpha, row 0 at the top, as a
// texture upload wants it. Pixel access and source-over blending; it draws no shapes.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

// `src` over `dst`, with the source's alpha scaled by `coverage` (0..1).
Rgba BlendOver(Rgba dst, Rgba src, float coverage = 1.0f);

class Pixmap {
  public:
    Pixmap() = default;
    Pixmap(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Out-of-range reads give transparent black; out-of-range writes are dropped.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    void Fill(Rgba c);

    // Rows top to bottom, four bytes a pixel.
    const std::vector<Rgba>& pixels() const { return pixels_; }
    Rgba* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Rgba* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace engine
