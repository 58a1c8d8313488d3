/*
 * Gives each object a rising id and a shared liveness record, with the memory for both object and
 * record drawn from one pool.
 */
#include "engine/core/Object.h"

#include <new>

#include "engine/core/BlockPool.h"

namespace eq {
namespace {
InstanceId g_nextId = 1;

// Constant-initialized, so objects built by other files' static initializers find it ready.
constinit BlockPool g_pool;

// Hands shared records their room from the pool.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(Object::operator new(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t) { Object::operator delete(memory); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        // All allocators share the one pool, so any may free another's memory.
        return true;
    }
};
}  // namespace

void* Object::operator new(std::size_t size) {
    return g_pool.Allocate(size);
}

void Object::operator delete(void* memory) {
    g_pool.Free(memory);
}

long Object::HeapAllocations() {
    return g_pool.HeapAllocations();
}

Object::Object() : id_(g_nextId++), liveness_(std::allocate_shared<Liveness>(PoolAllocator<Liveness>{})) {}

Object::~Object() {
    // The record outlives the object for as long as a Ref holds it.
    liveness_->alive = false;
}

}  // namespace eq
