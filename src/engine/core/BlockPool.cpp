#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace eq {
namespace {
// Every block starts with its size class, in room that keeps the block's own start 16-byte aligned.
constexpr std::size_t kHeader = 16;
}  // namespace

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
    if (kind != kUnkept) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (FreeBlock* block = free_[kind]) {
            free_[kind] = block->next;
            return block;
        }
    }
    auto* base = static_cast<unsigned char*>(std::malloc(kHeader + BytesOf(kind, size)));
    if (!base) throw std::bad_alloc();
    heapAllocations_.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(base, &kind, sizeof kind);
    return base + kHeader;
}

void BlockPool::Free(void* memory) {
    if (!memory) return;
    unsigned char* base = static_cast<unsigned char*>(memory) - kHeader;
    std::size_t kind = 0;
    std::memcpy(&kind, base, sizeof kind);
    if (kind >= kClasses) return std::free(base);
    const std::lock_guard<std::mutex> hold(lock_);
    free_[kind] = new (memory) FreeBlock{free_[kind]};
}

}  // namespace eq
