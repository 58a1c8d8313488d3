#pragma once
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Bullet and glm share one convention for vectors and quaternions; only the types differ.
namespace eq::physics {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A rigid pose: where a body's frame sits in the world, without scale.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};

    btTransform ToBt() const { return btTransform(physics::ToBt(rotation), physics::ToBt(position)); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
    Pose Inverse() const {
        const glm::quat inverse = glm::inverse(rotation);
        return {inverse * -position, inverse};
    }
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    glm::vec3 Apply(const glm::vec3& point) const { return position + rotation * point; }
};

}  // namespace eq::physics
