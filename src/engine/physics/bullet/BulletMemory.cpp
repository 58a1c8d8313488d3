#include "engine/physics/bullet/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace eq::physics {
namespace {

constinit std::atomic<long> g_heapAllocations{0};

#ifndef __SANITIZE_ADDRESS__
// Every block starts with its size class, in room that keeps the block's own start 16-byte aligned.
constexpr std::size_t kHeader = 16;
// Small blocks come in steps of 16 bytes; larger ones (Bullet's arrays) in powers of two.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestStep = 2048;
constexpr std::size_t kSteps = kLargestStep / kGrain;
constexpr std::size_t kClasses = kSteps + std::bit_width(BulletMemory::kLargestKeptBlock / kLargestStep) - 1;
constexpr std::size_t kUnkept = kClasses;  // the class of a block too large to keep

std::size_t ClassOf(std::size_t size) {
    if (size <= kLargestStep) return size == 0 ? 0 : (size - 1) / kGrain;
    if (size > BulletMemory::kLargestKeptBlock) return kUnkept;
    return kSteps - 1 + std::bit_width((size - 1) / kLargestStep);
}

std::size_t BytesOf(std::size_t kind, std::size_t size) {
    if (kind == kUnkept) return size;
    return kind < kSteps ? (kind + 1) * kGrain : kLargestStep << (kind - kSteps + 1);
}

struct FreeBlock {
    FreeBlock* next;
};

constinit std::array<FreeBlock*, kClasses> g_free{};
constinit std::mutex g_lock;

void* Allocate(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    if (kind != kUnkept) {
        const std::lock_guard<std::mutex> hold(g_lock);
        if (FreeBlock* block = g_free[kind]) {
            g_free[kind] = block->next;
            return block;
        }
    }
    auto* base = static_cast<unsigned char*>(std::malloc(kHeader + BytesOf(kind, size)));
    if (!base) throw std::bad_alloc();
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(base, &kind, sizeof kind);
    return base + kHeader;
}

void Free(void* memory) {
    if (!memory) return;
    unsigned char* base = static_cast<unsigned char*>(memory) - kHeader;
    std::size_t kind = 0;
    std::memcpy(&kind, base, sizeof kind);
    if (kind >= kClasses) return std::free(base);
    const std::lock_guard<std::mutex> hold(g_lock);
    g_free[kind] = new (memory) FreeBlock{g_free[kind]};
}

#endif

}  // namespace

void BulletMemory::Install() {
#ifndef __SANITIZE_ADDRESS__
    btAlignedAllocSetCustom(Allocate, Free);
#endif
}

long BulletMemory::HeapAllocations() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace eq::physics
