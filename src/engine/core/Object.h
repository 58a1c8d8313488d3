#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eq {

using InstanceId = std::int64_t;

// Shared by an object and every Ref to it; the object clears it when it is freed.
struct Liveness {
    bool alive = true;
};

// Base of everything the scene owns. Each object has a process-unique instance id.
//
// Objects and their liveness records come from a BlockPool: a layer's hundreds of objects and
// components, streamed in and out all level long, reuse the memory of those that went before
// (sanitizer builds use the plain heap, so that a use after free is still caught).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    // How many blocks objects and their liveness records have taken from the heap so far.
    static long HeapAllocations();

    InstanceId GetInstanceID() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

private:
    InstanceId id_;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace eq
