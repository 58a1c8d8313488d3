#pragma once
// Replaces the global operator new and delete to count allocations: include it in exactly one file of a
// program. Once GCC inlines the replaced delete into library code it takes its free() for a mismatch
// with new, so that check is off where this is included. Under AddressSanitizer the replacement stays
// out: Mesa's LLVM would free with the sanitizer's allocator what ours handed out.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace eq::test {

// Allocations made while counting is on.
struct AllocationCounter {
#ifdef __SANITIZE_ADDRESS__
    static constexpr bool kAvailable = false;
#else
    static constexpr bool kAvailable = true;
#endif
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<long> count{0};
};

}  // namespace eq::test

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    if (eq::test::AllocationCounter::counting) ++eq::test::AllocationCounter::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
