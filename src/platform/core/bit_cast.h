// std::bit_cast for the page's library (libc++ of Emscripten 3.1.6), which does not have it
// yet: the same bits seen as another type of the same size. Nothing more.
#pragma once

#include <cstring>

namespace engine {

template <typename To, typename From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
