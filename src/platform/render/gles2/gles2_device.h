// Draws a DrawList with OpenGL ES 2.0: one vertex buffer upload per frame, one draw call per
// texture run, straight-alpha blending, into a viewport of the framebuffer. It makes no
// context and owns no window: the backend does, and keeps it current while this lives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/gles2/gles2_program.h"
#include "platform/render/gles2/gles2_textures.h"
#include "platform/render/pixmap.h"

namespace engine {

class Gles2Device {
  public:
    // Null, with the reason in `error`, when the shader cannot be built. The cache keeps the
    // built shader between runs (gles2/program_binary.h).
    static std::unique_ptr<Gles2Device> Create(std::string& error,
                                               const gles2::ProgramCache& cache = {});

    Gles2Device(const Gles2Device&) = delete;
    Gles2Device& operator=(const Gles2Device&) = delete;
    ~Gles2Device();

    // Clears the framebuffer black and the viewport with the list's clear colour (the whole
    // framebuffer, when the list has a surround), then draws: the surround's runs over the
    // whole framebuffer, the rest inside the viewport.
    void Draw(const DrawList& list, Viewport viewport, int framebufferWidth, int framebufferHeight);
    // The viewport's pixels as drawn so far, row 0 at the top, fully opaque.
    Pixmap ReadPixels(Viewport viewport) const;
    std::size_t textureCount() const { return textures_->size(); }
    std::size_t textureUploads() const { return textures_->uploads(); }
    // How long a picture may go undrawn before its texture leaves the GPU (see TextureCache).
    void SetTextureIdleLimit(double seconds) { textures_->SetIdleLimit(seconds); }
    // The time each frame may paint pictures in full; the rest are drawn coarse, and painted in
    // full in later frames (see TextureCache). None, as at first: no limit.
    void SetPaintBudget(std::optional<double> seconds) { textures_->SetPaintBudget(seconds); }
    // Runs the last frame drew with a coarse picture (none: every picture whole).
    std::size_t coarsePictures() const { return textures_->coarse(); }
    std::size_t lastDrawCalls() const { return lastDrawCalls_; }
    bool shaderFromCache() const { return program_.fromCache; }

  private:
    struct Token {};

  public:
    Gles2Device(Token, gles2::Program program);

  private:
    gles2::Program program_;
    GLuint buffer_ = 0;
    std::unique_ptr<gles2::TextureCache> textures_;
    std::size_t lastDrawCalls_ = 0;
};

}  // namespace engine
