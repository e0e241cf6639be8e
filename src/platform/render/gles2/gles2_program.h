// The one shader the game draws with: screen-pixel positions with a perspective depth and a
// texture times a vertex colour, little more, so that a software GPU compiles it quickly.
// The texture coordinates are scaled by a uniform (a texture kept with a margin). GLSL ES
// 1.00, so WebGL 1 can run it too. Needs a current GLES2 context.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "platform/render/gles2/program_binary.h"

namespace engine::gles2 {

struct Program {
    GLuint id = 0;
    GLint position = -1, uv = -1, color = -1;       // attributes
    GLint screen = -1, texture = -1, uvScale = -1;  // uniforms
    bool fromCache = false;  // loaded from the cache's file rather than compiled
};

// id 0, with the compiler's or linker's words in `error`, when it cannot be built. With a
// cache, a usable file is loaded instead of compiling, and a compiled program is kept there.
Program BuildProgram(std::string& error, const ProgramCache& cache = {});

}  // namespace engine::gles2
