#include <cstdlib>

// Linked into every test program that draws: they draw offscreen, with no display, and skip the leak
// check, because Mesa keeps a few allocations alive until exit. Every other program stays leak-checked.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
const bool g_offscreen = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();
}  // namespace
