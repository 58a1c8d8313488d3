/*
 * Hands out blocks from free lists, one for each size class, and falls back to malloc when a list
 * is empty. A header before each block records its class, so Free needs no size. The lock guards
 * the lists, while malloc runs outside it.
 */
#include "engine/core/BlockPool.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>

namespace eq {
namespace {
#ifdef __SANITIZE_ADDRESS__
constexpr bool kQueueFreedBlocks = true;
#else
constexpr bool kQueueFreedBlocks = false;
#endif
}  // namespace

// Sizes 1 to 16 give class 0, 17 gives class 1 and 2048 gives class 127. Above that, 2049 to 4096
// give class 128 and 4097 gives class 129, which BytesOf turns back into 4096 and 8192 bytes.
std::size_t BlockPool::ClassOf(std::size_t size) {
    if (size <= kLargestStep) return size == 0 ? 0 : (size - 1) / kGrain;
    if (size > kLargestKept) return kUnkept;
    return kSteps - 1 + static_cast<std::size_t>(std::bit_width((size - 1) / kLargestStep));
}

std::size_t BlockPool::BytesOf(std::size_t kind, std::size_t size) {
    if (kind == kUnkept) return size;
    return kind < kSteps ? (kind + 1) * kGrain : kLargestStep << (kind - kSteps + 1);
}

void* BlockPool::Allocate(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    Header* header = nullptr;
    if (kind != kUnkept) {
        const std::lock_guard<std::mutex> hold(lock_);
        if ((header = free_[kind])) free_[kind] = header->next;
    }
    if (!header) {
        header = static_cast<Header*>(std::malloc(sizeof(Header) + BytesOf(kind, size)));
        if (!header) throw std::bad_alloc();
        heapAllocations_.fetch_add(1, std::memory_order_relaxed);
        header->kind = kind;
    }
    void* block = header + 1;
    // Poisons the whole class size, then opens just the bytes asked for, so a 20-byte request in a
    // 32-byte block leaves its last 12 off limits.
    ASAN_POISON_MEMORY_REGION(block, BytesOf(kind, size));
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void BlockPool::Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    const std::size_t kind = header->kind;
    if (kind >= kClasses) return std::free(header);
    ASAN_POISON_MEMORY_REGION(memory, BytesOf(kind, 0));
    const std::lock_guard<std::mutex> hold(lock_);
    // Normal builds push on the front, reusing the latest block first; the sanitizer build appends
    // at the tail, so a freed block waits longest before reuse.
    if (!kQueueFreedBlocks) {
        header->next = free_[kind];
        free_[kind] = header;
        return;
    }
    header->next = nullptr;
    if (free_[kind])
        lastFree_[kind]->next = header;
    else
        free_[kind] = header;
    lastFree_[kind] = header;
}

}  // namespace eq
