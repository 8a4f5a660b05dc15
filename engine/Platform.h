#pragma once
// What the build target can do, for the few places where that changes how
// something is done.

namespace engine {

// A page can start threads only with cross-origin isolation, which a plain
// web server does not give, so the browser build has none.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

} // namespace engine
