#include "engine/physics/bullet/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockPool.h"

namespace eq::physics {
namespace {

constinit BlockPool g_pool;

#ifndef __SANITIZE_ADDRESS__
void* Allocate(std::size_t size) {
    return g_pool.Allocate(size);
}
void Free(void* memory) {
    g_pool.Free(memory);
}
#endif

}  // namespace

void BulletMemory::Install() {
#ifndef __SANITIZE_ADDRESS__
    btAlignedAllocSetCustom(Allocate, Free);
#endif
}

long BulletMemory::HeapAllocations() {
    return g_pool.HeapAllocations();
}

}  // namespace eq::physics
