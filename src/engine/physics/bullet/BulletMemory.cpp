/*
 * Routes Bullet's allocations to one process-wide block pool through two plain functions.
 */
#include "engine/physics/bullet/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockPool.h"

namespace eq::physics {
namespace {

// Initialised at compile time, so it is ready for an Install that runs before main.
constinit BlockPool g_pool;

void* Allocate(std::size_t size) {
    return g_pool.Allocate(size);
}
void Free(void* memory) {
    g_pool.Free(memory);
}

}  // namespace

void BulletMemory::Install() {
    btAlignedAllocSetCustom(Allocate, Free);
}

long BulletMemory::HeapAllocations() {
    return g_pool.HeapAllocations();
}

}  // namespace eq::physics
