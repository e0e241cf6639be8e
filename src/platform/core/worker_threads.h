// Whether this build can start threads. The browser build has none (no shared memory without
// the page's cross-origin isolation), so work that would go to a worker runs where it is asked
// for instead, with the same result.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool WorkerThreads = false;
#else
inline constexpr bool WorkerThreads = true;
#endif

}  // namespace engine
