// Stops the program on a misuse of the engine or an authoring fault, saying what went wrong.
// Never returns; there are no exceptions in engine or game code.
#pragma once

namespace engine {

[[noreturn]] void Fatal(const char* what, const char* detail = nullptr);

// Checks a precondition of the frame protocol or of the scene authoring.
#define ENGINE_CHECK(cond, what)                   \
    do {                                           \
        if (!(cond)) ::engine::Fatal(what, #cond); \
    } while (0)

}  // namespace engine
