// GPU textures for the pictures a frame draws. Each is uploaded the first time it is drawn,
// its pixels made then (several pictures at once, on worker threads) and let go of as soon as
// they are on the GPU; again when its version moves on; once for all textures that share a
// key; and deleted when no texture that uses it is left. A white texture stands for plain
// colour. It draws nothing.
//
// A software GPU builds a shader variant for each kind of texture sides it samples (a power of
// two or not, across and down), and building one takes a first start tens of milliseconds.
// So a clamped picture with a side that is a power of two is kept with a margin that makes
// the side odd, the edge texels repeated into it, and drawn with its coordinates scaled to
// the picture: it samples exactly as before, and every clamped picture shares one variant.
// Tiled pictures keep their power-of-two sides, which their wrapping needs.
//
// Pictures that scale are made at the density the frame shows them at, and made again when
// that changes (a window resized to another step).
//
// A frame may be given a painting budget (a screen starting): a picture that scales, not
// tiled, that the budget has no room for is drawn at a quarter of the frame's density (a
// sixteenth of its pixels, cheap to paint) and painted in full in a later frame; coarse()
// says how many the last frame drew so, so that the screen draws the next frame too.
//
// A picture not drawn for a while (a closed dialog's, an earlier level's sky) goes from the
// GPU too, and is made again if it shows again: memory follows what is on the screen, not
// everything that ever was.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/paint_budget.h"
#include "platform/render/texture.h"

namespace engine {
class Painters;
}

namespace engine::gles2 {

class TextureCache {
  public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Starts painting what the runs draw and the GPU lacks, on worker threads, in run order,
    // those that scale at `density`, which holds until the next Prepare.
    void Prepare(const std::vector<DrawRun>& runs, float density = 1);
    // Binds the texture, uploading it first when the GPU lacks it or has an old version (with
    // the pixels Prepare painted, or painted now), or white for null. A repeated texture
    // tiles, with mipmaps, when its sides are powers of two, and is clamped otherwise.
    // Returns the scale its texture coordinates take: below 1 across a margin.
    Vec2 Bind(const std::shared_ptr<const Texture>& texture, bool repeat);
    // Ends what Prepare started: painting still going is waited for, and not kept.
    void Finish();
    // Starts a frame at `now` (seconds on any steady clock): lets go of the GPU textures no
    // live texture uses, and of those no frame in the last idle limit before the previous
    // one drew.
    void Prune(double now);
    // Counts these pictures as drawn in this frame without drawing them (hidden under a cover
    // of the whole screen), so they stay on the GPU; one not on it is left alone.
    void KeepDrawn(const std::vector<std::shared_ptr<const Texture>>& covered);
    // How long a texture may go undrawn before it leaves the GPU.
    void SetIdleLimit(double seconds) { idleLimit_ = seconds; }
    static constexpr double DefaultIdleLimit = 2;
    // The time each frame from the next Prepare on may paint pictures in full (PaintBudget);
    // none, as at first: every picture in full.
    void SetPaintBudget(std::optional<double> seconds) { budget_.Set(seconds); }
    // The fraction of the frame's density a picture beyond the budget is drawn at.
    static constexpr float CoarseDensity = 0.25f;

    std::size_t size() const;  // GPU textures held, white aside
    std::size_t uploads() const { return uploads_; }
    // How many of the runs drawn since the last Prune showed a coarse picture, to be painted
    // in full in a later frame; none once every picture the frame drew is whole.
    std::size_t coarse() const { return coarse_; }

  private:
    struct Gpu;
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::uint64_t version = 0;
        std::shared_ptr<Gpu> gpu;  // null: the texture has no pixels, white stands in
    };
    // The live entry for the texture, or null; a dead one at its address goes.
    Entry* Find(const Texture& texture);
    bool Current(const std::shared_ptr<const Texture>& texture, bool repeat);
    void Upload(const std::shared_ptr<const Texture>& texture,
                const std::shared_ptr<const Pixmap>& pixels, bool repeat, float density);
    // The texture drawn coarse: as it is already, as another with its key is, or painted now.
    void UploadCoarse(const std::shared_ptr<const Texture>& texture, bool repeat);

    GLuint white_ = 0;
    std::map<const Texture*, Entry> entries_;
    std::map<std::string, std::weak_ptr<Gpu>> byKey_;
    std::unique_ptr<Painters> painters_;
    std::map<const Texture*, std::size_t> pending_;  // Prepare's pictures not yet uploaded
    std::size_t uploads_ = 0;
    std::size_t coarse_ = 0;
    PaintBudget budget_;
    float density_ = 1;
    double now_ = 0;
    double idleLimit_ = DefaultIdleLimit;
};

}  // namespace engine::gles2
