/*
 * Checks the clock at each frame's end and trims the heap once the interval has passed.
 */
#include "engine/platform/HeapTrim.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eq {

namespace {
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

HeapTrim::HeapTrim(double intervalSeconds, Clock clock)
    : interval_(intervalSeconds), clock_(clock ? clock : &WallSeconds), last_(clock_()) {}

void HeapTrim::EndFrame() {
    const double now = clock_();
    if (now - last_ < interval_) return;
    last_ = now;
    if (ReleaseFreeHeap()) ++trims_;
}

bool ReleaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace eq
