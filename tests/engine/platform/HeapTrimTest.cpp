#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/platform/HeapTrim.h"

namespace eq {
namespace {

double g_now = 0;
double FakeClock() {
    return g_now;
}

TEST(HeapTrim, TrimsAtMostOnceAnIntervalOfWallTimeWhateverTheFrames) {
    g_now = 100;
    HeapTrim trim(1.0, &FakeClock);
    const struct {
        double now;
        int trims;  // after the frame ends at `now`
    } frames[] = {
        {100.0, 0}, {100.5, 0}, {100.99, 0}, {101.0, 1}, {101.0, 1},
        {101.5, 1}, {102.2, 2}, {103.1, 2},  {103.3, 3},  // a second from the last trim, not from the start
        {110.0, 4},                                       // a long gap trims once, not once for each second
    };
    for (const auto& frame : frames) {
        g_now = frame.now;
        trim.EndFrame();
        EXPECT_EQ(trim.trims(), frame.trims) << frame.now;
    }
}

#if defined(__GLIBC__)
long ResidentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (!statm || std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    if (statm) std::fclose(statm);
    return resident * 4;
}

// glibc's own allocator, taken from the C library itself: under the address sanitizer `malloc` is the
// sanitizer's, which keeps its pages apart from glibc's heap.
struct GlibcHeap {
    using Malloc = void* (*)(std::size_t);
    using Free = void (*)(void*);
    void* library = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    Malloc malloc = reinterpret_cast<Malloc>(dlsym(library, "malloc"));
    Free free = reinterpret_cast<Free>(dlsym(library, "free"));
    ~GlibcHeap() { dlclose(library); }
};

// Blocks freed inside the heap, under one still held at its top, stay resident until the trim.
TEST(HeapTrim, GivesPagesFreedInsideTheHeapBackToTheSystem) {
    const GlibcHeap heap;
    ASSERT_TRUE(heap.malloc && heap.free) << dlerror();
    constexpr int kBlocks = 2000;
    constexpr std::size_t kBlock = 16 * 1024;  // under the size glibc maps on its own
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(heap.malloc(kBlock)));
        for (std::size_t at = 0; at < kBlock; at += 4096) blocks.back()[at] = 1;
    }
    char* top = static_cast<char*>(heap.malloc(kBlock));
    top[0] = 1;
    for (char* block : blocks) heap.free(block);
    const long before = ResidentKilobytes();
    ASSERT_TRUE(ReleaseFreeHeap());
    const long after = ResidentKilobytes();
    heap.free(top);
    EXPECT_GT(before - after, 20 * 1024) << before << " KB before, " << after << " KB after";
}
#endif

}  // namespace
}  // namespace eq
