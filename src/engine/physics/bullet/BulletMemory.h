#pragma once

namespace eq::physics {

// Bullet allocates and frees its small objects (tree nodes, pair algorithms, shapes, bodies) all the
// time. It allocates from a BlockPool of its own, so once a world has been through its busiest
// moments its steps take nothing from the heap.
struct BulletMemory {
    // Routes Bullet's allocations here; called once before main (BulletWorld.cpp), before Bullet has
    // allocated anything, so that no block it frees came from another allocator.
    static void Install();
    // How many blocks Bullet has taken from the heap since.
    static long HeapAllocations();
};

}  // namespace eq::physics
