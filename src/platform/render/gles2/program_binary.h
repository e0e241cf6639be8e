// The linked shader program kept in a file between runs (GL_OES_get_program_binary), so that a
// start after the first loads it instead of compiling: a software GPU's GLSL compiler costs
// milliseconds and megabytes of its own the first time it runs. The file names the driver and
// the shader sources it came from; a mismatch, a damaged file or a driver that refuses it means
// a compile as before, and a fresh file. Needs a current GLES2 context.
#pragma once

#include <GLES2/gl2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::gles2 {

// The context's function for a GL name, null when it has none (glfwGetProcAddress).
using GlProc = void (*)();
using GlProcLoader = std::function<GlProc(const char*)>;

struct ProgramCache {
    std::filesystem::path file;  // empty: nothing is kept
    GlProcLoader procs;          // null: nothing is kept
};

// What the file must match: the driver's own names and a digest of the sources.
std::string ProgramKey(std::string_view vertexSource, std::string_view fragmentSource);

// A program made from the file, or 0 when there is no usable one.
GLuint LoadProgram(const ProgramCache& cache, std::string_view key);
// Writes the linked program's binary to the file, replacing it whole; false when the context
// cannot give one or the file cannot be written.
bool SaveProgram(const ProgramCache& cache, GLuint program, std::string_view key);

}  // namespace engine::gles2
