#pragma once
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <mutex>

namespace eq {

// Blocks of memory kept when freed, in lists by size, and handed out again: for things made and
// dropped all the time (scene objects, Bullet's nodes and pairs), so that once a game has been
// through its busiest moments they take nothing from the heap. Blocks of up to 2 KB come in steps of
// 16 bytes, larger ones up to kLargestKept in powers of two; past that a block goes back to the heap
// when freed. Kept blocks are never given back.
//
// Under the address sanitizer a kept block is poisoned while free, and past the size asked for while
// in use, and blocks are handed out again first freed first: a use after free, or past the end, is
// still caught, until every other free block of that size has gone out again.
class BlockPool {
public:
    static constexpr std::size_t kLargestKept = std::size_t{1} << 20;

    constexpr BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // 16-byte aligned; throws std::bad_alloc when the heap has no room.
    void* Allocate(std::size_t size);
    // A block from Allocate of this pool, or null.
    void Free(void* memory);
    // How many blocks this pool has taken from the heap so far.
    long HeapAllocations() const { return heapAllocations_.load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargestStep = 2048;
    static constexpr std::size_t kSteps = kLargestStep / kGrain;
    static constexpr std::size_t kClasses = kSteps + std::bit_width(kLargestKept / kLargestStep) - 1;
    static constexpr std::size_t kUnkept = kClasses;  // the class of a block too large to keep

    static std::size_t ClassOf(std::size_t size);
    static std::size_t BytesOf(std::size_t kind, std::size_t size);

    // Every block starts with a header in room that keeps the block's own start 16-byte aligned: its
    // size class, and while it is free the next free block of its class.
    struct Header {
        std::size_t kind;
        Header* next;
    };
    static_assert(sizeof(Header) == kGrain);

    std::array<Header*, kClasses> free_{};
    std::array<Header*, kClasses> lastFree_{};  // where the sanitizer build queues a freed block
    std::mutex lock_;
    std::atomic<long> heapAllocations_{0};
};

}  // namespace eq
