#pragma once
#include <cstdint>
#include <memory>

namespace eq {

using InstanceId = std::int64_t;

// Shared by an object and every Ref to it; the object clears it when it is freed.
struct Liveness {
    bool alive = true;
};

// Base of everything the scene owns. Each object has a process-unique instance id.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

private:
    InstanceId id_;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace eq
