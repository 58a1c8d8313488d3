#pragma once
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <mutex>

namespace eq {

// Sanitizer builds leave what the pools would keep on the plain heap, so that a use after free is
// still caught there.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kPoolsKeepFreedMemory = false;
#else
inline constexpr bool kPoolsKeepFreedMemory = true;
#endif

// Blocks of memory kept when freed, in lists by size, and handed out again: for things made and
// dropped all the time (scene objects, Bullet's nodes and pairs), so that once a game has been
// through its busiest moments they take nothing from the heap. Blocks of up to 2 KB come in steps of
// 16 bytes, larger ones up to kLargestKept in powers of two; past that a block goes back to the heap
// when freed. Kept blocks are never given back.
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

    struct FreeBlock {
        FreeBlock* next;
    };
    std::array<FreeBlock*, kClasses> free_{};
    std::mutex lock_;
    std::atomic<long> heapAllocations_{0};
};

}  // namespace eq
