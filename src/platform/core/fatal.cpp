/*
 * Prints the reason to stderr, flushed by hand since abort need not flush streams, then aborts the
 * process.
 */
#include "platform/core/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void Fatal(const char* what, const char* detail) {
    if (detail) {
        std::fprintf(stderr, "beetle: fatal: %s (%s)\n", what, detail);
    } else {
        std::fprintf(stderr, "beetle: fatal: %s\n", what);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
