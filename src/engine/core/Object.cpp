#include "engine/core/Object.h"

namespace eq {
namespace {
InstanceId g_nextId = 1;
}

Object::Object() : id_(g_nextId++), liveness_(std::make_shared<Liveness>()) {}

Object::~Object() {
    liveness_->alive = false;
}

}  // namespace eq
