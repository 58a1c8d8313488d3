#pragma once
// Replaces the global operator new and delete to count allocations: include it in exactly one file of a
// program. Once GCC inlines the replaced delete into library code it takes its free() for a mismatch
// with new, so that check is off where this is included. Under the address sanitizer the replacement
// takes its memory from the sanitizer's malloc, still checked for overflows and uses after free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace eq::test {

// Allocations made while counting is on.
struct AllocationCounter {
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<long> count{0};
};

}  // namespace eq::test

namespace eq::test {
inline void* CountedAllocate(std::size_t size) noexcept {
    if (AllocationCounter::counting) ++AllocationCounter::count;
    return std::malloc(size ? size : 1);
}
inline void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace eq::test

// Every form that pairs with the plain delete is replaced, so that none of them hands the sanitizer's
// memory to our free().
void* operator new(std::size_t size) {
    return eq::test::CountedAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return eq::test::CountedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return eq::test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return eq::test::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
