#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace eq {

// Euler angles in degrees, left-handed, applied z, then x, then y (R = Ry * Rx * Rz).
glm::quat EulerToQuat(const glm::vec3& degrees);
// Each angle read back in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);

class Transform;

// Hears of the transforms it watches moving: a watched transform whose world matrix was current
// tells its watchers the moment that matrix goes stale (it or a parent moved, turned, scaled or
// was reparented). A transform already stale says nothing more until its matrix is read again, so
// a watcher reads the matrix of each transform it heard of. Watchers sit in a list through the
// transform, so watching allocates nothing.
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& transform) = 0;
    // The transform is being freed; it has forgotten its watchers already.
    virtual void TransformGone(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale relative to a parent. World values are computed on demand and cached.
class Transform : public Component {
public:
    ~Transform() override;

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The world scale, ignoring any skew that rotated non-uniform parents produce.
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: the scene root). With keepWorldPose the object stays
    // where it is in the world; otherwise its local values are kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by a path of names separated by '/', e.g. "Visual/PoleContainer".
    Transform* Find(std::string_view path) const;

    // A watcher is in at most one transform's list at a time.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

    // Changes whenever this transform or anything under it changes: a move, turn or scale, a child
    // added, removed or reordered, an object switched on or off or destroyed, a component added,
    // switched on or off or destroyed, or a MarkHierarchyChanged below. Code that keeps what it
    // worked out from a subtree keeps the version it saw, and works it out again once this differs.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Gives this transform and every ancestor a new hierarchy version; components whose own fields
    // shape what is worked out from the subtree call it when those fields change.
    void MarkHierarchyChanged();

private:
    friend class GameObject;
    friend class Scene;
    void MarkWorldDirty();
    void DetachFromParent();

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};  // cached with the matrix
    mutable glm::vec3 worldScale_{1};
    mutable bool worldDirty_ = true;
    TransformWatcher* watchers_ = nullptr;
    std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace eq
