#include "platform/render/gles2/gles2_program.h"

#include <vector>

namespace engine::gles2 {

namespace {

constexpr const char* VertexSource = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec2 ndc = aPosition.xy / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc * aPosition.z, 0.0, aPosition.z);
    vUv = aUv;
    vColor = aColor;
}
)";

// High precision where there is any: a big picture's coordinates need more than half floats.
// A fragment that comes out wholly transparent would change nothing and is dropped; without
// that, Mesa's software renderer takes a path for so plain a shader whose variants it builds
// again on the second start, though its cache holds them (some 40 ms).
constexpr const char* FragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
uniform vec2 uUvScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTexture, vUv * uUvScale) * vColor;
    if (c.a <= 0.0) discard;
    gl_FragColor = c;
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The locations of a linked program's inputs.
Program Locate(GLuint id) {
    Program p;
    p.id = id;
    p.position = glGetAttribLocation(id, "aPosition");
    p.uv = glGetAttribLocation(id, "aUv");
    p.color = glGetAttribLocation(id, "aColor");
    p.screen = glGetUniformLocation(id, "uScreen");
    p.texture = glGetUniformLocation(id, "uTexture");
    p.uvScale = glGetUniformLocation(id, "uUvScale");
    return p;
}

}  // namespace

Program BuildProgram(std::string& error, const ProgramCache& cache) {
    const std::string key = ProgramKey(VertexSource, FragmentSource);
    if (const GLuint cached = LoadProgram(cache, key)) {
        Program p = Locate(cached);
        p.fromCache = true;
        return p;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource, error);
    if (!vs) return {};
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return {};
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program: " + InfoLog(id, true);
        glDeleteProgram(id);
        return {};
    }
    SaveProgram(cache, id, key);  // a start without it only compiles again
    return Locate(id);
}

}  // namespace engine::gles2
