/*
 * Builds the quads' vertex lists on the CPU, then draws one of them per call with GLES2. The
 * constructor makes one list per coverage, then the program, texture and buffer, and leaves them
 * bound with the attributes and blending set. Draw binds none of these again, so it needs the same
 * context current with that state untouched. If a shader or the link fails, the constructor stops
 * early and program_ stays 0, which ok() reports.
 */
#include "floor_quads.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdint>

namespace floor_bench {

namespace {

// Positions come in pixels with y growing upwards: on a screen 540 wide, x = 270 becomes 270 / 540
// * 2 - 1 = 0, the middle.
const char* const VertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const FragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A small checker picture with soft alpha, so the blend does real work.
GLuint MakeTexture() {
    constexpr int Side = 64;
    std::vector<std::uint8_t> pixels(Side * Side * 4);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * Side + x) * 4)];
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 240 : 40;
            p[1] = light ? 200 : 90;
            p[2] = light ? 60 : 160;
            // At most 160 + 95 = 255, so the sum fits a byte.
            p[3] = static_cast<std::uint8_t>(160 + (x + y) % 96);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter wants mipmaps; with only level 0 uploaded, the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return texture;
}

}  // namespace

FloorQuads::FloorQuads(int width, int height, int count, double coverage)
    : FloorQuads(width, height, count, std::vector<double>{coverage}) {}

FloorQuads::FloorQuads(int width, int height, int count, const std::vector<double>& coverages)
    : width_(width), height_(height) {
    for (const double coverage : coverages) {
        // Quads of one size, the screen's shape, spread over it on a fixed pseudo-random walk.
        const double area = coverage * width * height / (count > 0 ? count : 1);
        // qw * qh gives the area back and qw / qh is the screen's shape. For 540x960, coverage 1
        // and 4 quads, the area is 129600 and each quad 270x480.
        const float qw = static_cast<float>(std::sqrt(area * width / height));
        const float qh = static_cast<float>(std::sqrt(area * height / width));
        // Seeded afresh for each coverage, so a layout depends on its own coverage and not on its
        // place in the list.
        std::uint32_t seed = 12345;
        const auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly, giving a fraction from 0 to just under 1.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
        };
        std::vector<float>& vertices = layouts_.emplace_back();
        for (int i = 0; i < count; ++i) {
            // A lone quad starts at the origin, so at coverage 1 it fills the screen exactly. A
            // quad as wide as the screen or wider gets range 0.
            const float x = count == 1 ? 0 : next(width - qw > 0 ? width - qw : 0);
            const float y = count == 1 ? 0 : next(height - qh > 0 ? height - qh : 0);
            const float corners[4][4] = {
                {x, y, 0, 1}, {x + qw, y, 1, 1}, {x + qw, y + qh, 1, 0}, {x, y + qh, 0, 0}};
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            for (const int c : {0, 1, 2, 0, 2, 3}) {
                vertices.insert(vertices.end(), corners[c], corners[c] + 4);
                vertices.insert(vertices.end(), {1.0f, 1.0f, 1.0f, 0.9f});
            }
        }
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    if (!vs || !fs) return;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at the link, so they are bound before it; they must match the
    // attribute pointers set below.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aUv");
    glBindAttribLocation(program, 2, "aColor");
    glLinkProgram(program);
    // Still attached, the shaders are only marked here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    texture_ = MakeTexture();
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei Stride = 8 * sizeof(float);
    // Each pointer remembers the buffer bound at this moment, so buffer_ is bound first. Draw may
    // refill it without setting the pointers again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

FloorQuads::~FloorQuads() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (program_) glDeleteProgram(program_);
}

void FloorQuads::Draw(std::size_t layout) const {
    glViewport(0, 0, width_, height_);
    glClearColor(0.1f, 0.4f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // An index past the last layout leaves just the cleared screen.
    if (layout >= layouts_.size()) return;
    const std::vector<float>& vertices = layouts_[layout];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 8));
}

}  // namespace floor_bench
