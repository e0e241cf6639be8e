/*
 * Turns a finished draw list into GL calls, and can read the result back as a picture. A frame
 * clears the framebuffer, ages the texture cache, uploads all vertices into one buffer, then walks
 * the runs in order, binding each run's texture just before its draw call. Where the list has a
 * surround, its runs come first over the whole framebuffer, and the state then switches to the
 * viewport for the rest. The shader program, buffer and texture cache live as long as the device,
 * so the GL context must be current from creation to destruction.
 */
#include "platform/render/gles2/gles2_device.h"

#include <chrono>
#include <cstddef>

namespace engine {

namespace {

void Attribute(GLint location, int components, std::size_t offset) {
    // GL reports -1 for an attribute the program does not use; cast to unsigned it would be an
    // invalid index. The offset counts bytes into the buffer bound at the time of the call, so the
    // vertex buffer must be bound first.
    if (location < 0) return;
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

std::unique_ptr<Gles2Device> Gles2Device::Create(std::string& error,
                                                 const gles2::ProgramCache& cache) {
    gles2::Program program = gles2::BuildProgram(error, cache);
    if (!program.id) return nullptr;
    // The constructor is public so that make_unique can reach it, but the private Token keeps
    // outside code from naming what it needs.
    return std::make_unique<Gles2Device>(Token{}, program);
}

Gles2Device::Gles2Device(Token, gles2::Program program)
    : program_(program), textures_(std::make_unique<gles2::TextureCache>()) {
    glGenBuffers(1, &buffer_);
}

Gles2Device::~Gles2Device() {
    textures_.reset();
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_.id);
}

void Gles2Device::Draw(const DrawList& list, Viewport vp, int fbWidth, int fbHeight) {
    const bool surround = list.surround.width > 0 && list.surround.height > 0;
    const Color c = list.clearColor;
    // glClear obeys the scissor but not the viewport, so the scissor must be off for the clear to
    // reach the bars around the viewport.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    if (surround)
        glClearColor(c.r, c.g, c.b, 1);
    else
        glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Inside the screen only: its own pixels on the viewport.
    const auto screenMode = [&] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glViewport(vp.x, vp.y, vp.width, vp.height);
    };
    screenMode();
    if (!surround) {
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Prune comes first even for an empty list: it sets the time that KeepDrawn and Bind stamp on
    // textures, and drops those idle too long. Stamping before it would record the previous
    // frame's time.
    textures_->Prune(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    textures_->KeepDrawn(list.covered());
    lastDrawCalls_ = 0;
    if (list.vertices().empty()) return;
    // Pictures missing from the GPU go to the painters here, ahead of the loop, and Bind collects
    // each one when its run comes up.
    textures_->Prepare(list.runs(), list.pictureDensity);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id);
    // The list's own screen stretched over the viewport (the same size but for a recorded ride's).
    const Vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0
                            ? list.screenSize
                            : Vec2{static_cast<float>(vp.width), static_cast<float>(vp.height)};
    glUniform2f(program_.screen, screen.x, screen.y);
    const std::size_t surroundRuns = surround ? list.screenRunsFrom : 0;
    if (surroundRuns > 0) {
        // The surround's pixels over the whole framebuffer, on the screen's scale.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, fbWidth, fbHeight);
        glUniform2f(program_.screen, list.surround.width, list.surround.height);
    }
    glUniform1i(program_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    Attribute(program_.position, 3, offsetof(DrawVertex, x));
    Attribute(program_.uv, 2, offsetof(DrawVertex, u));
    Attribute(program_.color, 4, offsetof(DrawVertex, color));
    // A bound texture's scale is above zero on both axes, so the first bind differs from this and
    // sets the uniform.
    Vec2 uvScale{0, 0};  // none set yet
    for (std::size_t i = 0; i < list.runs().size(); ++i) {
        const DrawRun& run = list.runs()[i];
        // Tested before empty runs are skipped; otherwise an empty first screen run would leave
        // the rest drawn with the surround's state.
        if (surroundRuns > 0 && i == surroundRuns) {
            screenMode();
            glUniform2f(program_.screen, screen.x, screen.y);
        }
        if (run.vertexCount == 0) continue;
        if (const Vec2 s = textures_->Bind(run.texture, run.repeat); s != uvScale) {
            glUniform2f(program_.uvScale, s.x, s.y);
            uvScale = s;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex),
                     static_cast<GLsizei>(run.vertexCount));
        ++lastDrawCalls_;
    }
    // Drops the painters and any picture no run collected, so neither outlives the frame.
    textures_->Finish();
    glDisable(GL_SCISSOR_TEST);
}

Pixmap Gles2Device::ReadPixels(Viewport vp) const {
    Pixmap out(vp.width, vp.height);
    if (vp.width <= 0 || vp.height <= 0) return out;
    std::vector<Rgba> raw(static_cast<std::size_t>(vp.width) * vp.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // With a height of 4, output row 0 comes from raw row 3.
    for (int y = 0; y < vp.height; ++y) {
        // GL reads bottom row first; pixmaps keep row 0 at the top.
        const Rgba* src = raw.data() + static_cast<std::size_t>(vp.height - 1 - y) * vp.width;
        Rgba* dst = out.Row(y);
        for (int x = 0; x < vp.width; ++x)
            dst[x] = {src[x].r, src[x].g, src[x].b, 255};
    }
    return out;
}

}  // namespace engine
