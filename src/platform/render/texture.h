// A picture as a GPU device takes it: one identity for the device's texture cache, a version
// that moves on when the picture changes, and the means to make its pixels, which the device
// asks for only when it uploads and does not keep; so a drawn picture lives on the GPU alone.
// Pictures with the same key have the same pixels, and a device holds them once. A picture
// that can be made at a fraction of its full size is made no bigger than the device shows it.
// It uploads nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/pixmap.h"

namespace engine {

class Texture {
  public:
    // Makes the pixels; may run on a worker thread, so it must touch nothing shared that
    // changes (painting a picture by name and size, reading a font's baked glyphs).
    using Make = std::function<std::shared_ptr<const Pixmap>()>;
    // The same, at a fraction of the picture's full size (0 < density <= 1): a screen that
    // shows the picture at half its full size needs a quarter of its pixels.
    using MakeAt = std::function<std::shared_ptr<const Pixmap>(float density)>;

    // `key` empty: this texture is its own; else textures with the same key may share one
    // upload, so the key must say everything the pixels depend on.
    explicit Texture(Make make, std::string key = {});
    // A picture whose pixels follow the density asked; the key says the rest.
    Texture(MakeAt make, std::string key);

    // A picture already in memory; the texture keeps it alive.
    static std::shared_ptr<const Texture> Of(std::shared_ptr<const Pixmap> pixels);

    // Null when there is nothing to draw (a plain colour stands in). Only a picture that
    // scales reads `density`.
    std::shared_ptr<const Pixmap> MakePixels(float density = 1) const;
    bool scales() const { return static_cast<bool>(makeAt_); }
    const std::string& key() const { return key_; }
    std::uint64_t version() const { return version_; }
    // The owner says the pixels changed: a device that holds this texture uploads it again.
    void Changed() { ++version_; }

  private:
    Make make_;
    MakeAt makeAt_;
    std::string key_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
