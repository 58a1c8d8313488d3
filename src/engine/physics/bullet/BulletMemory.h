#pragma once

namespace eq::physics {

// Bullet allocates and frees its small objects (tree nodes, pair algorithms, shapes, bodies) all the
// time. This allocator keeps every freed block of up to
// kLargestKeptBlock bytes in a list of its size and hands it out again, so once a world has been
// through its busiest moments its steps take nothing from the heap. Sanitizer builds leave Bullet on
// the plain heap so that its memory is still checked.
struct BulletMemory {
    static constexpr unsigned long kLargestKeptBlock = 1 << 20;

    // Routes Bullet's allocations here; called once before main (BulletWorld.cpp), before Bullet has
    // allocated anything, so that no block it frees came from another allocator.
    static void Install();
    // How many blocks Bullet has taken from the heap since.
    static long HeapAllocations();
};

}  // namespace eq::physics
