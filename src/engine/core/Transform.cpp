/*
 * Keeps a tree of poses in which local values are the source and world values a cache. Each setter
 * stores a local value, marks the subtree's caches stale and gives the node and its ancestors a
 * new hierarchy version. Reading a world value rebuilds the stale matrices from the topmost stale
 * ancestor down. World setters convert into the parent's space and go through the local setters,
 * so both kinds of marking happen there too.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eq {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
// Brings an angle into [0, 360): -90 gives 270 and 450 gives 90. A tiny negative angle plus 360
// can round to exactly 360, which the last line turns into 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform::~Transform() {
    // Each watcher is unlinked before its call, so TransformGone may add it to another transform's
    // list.
    while (TransformWatcher* watcher = watchers_) {
        watchers_ = watcher->nextWatcher_;
        watcher->nextWatcher_ = nullptr;
        watcher->TransformGone(*this);
    }
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so the head and later entries are removed the same
    // way. A watcher that is not in the list is left alone.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
}

// Relies on a current node having only current ancestors, which holds because localToWorldMatrix
// refreshes the parent first. The local value must be stored before this call, since a watcher may
// read the matrix from within TransformMoved.
void Transform::MarkWorldDirty() {
    if (worldDirty_) return;  // descendants of a dirty node are dirty already
    worldDirty_ = true;
    for (TransformWatcher* watcher = watchers_; watcher; watcher = watcher->nextWatcher_)
        watcher->TransformMoved(*this);
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::MarkHierarchyChanged() {
    // One count for the whole program, so a version is never given twice, wherever a subtree moves.
    static std::uint64_t changes = 0;
    const std::uint64_t version = ++changes;
    // Goes upwards only: descendants keep their versions, as nothing below them changed.
    for (Transform* node = this; node; node = node->parent_) node->hierarchyVersion_ = version;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkWorldDirty();
    MarkHierarchyChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
    MarkHierarchyChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
    MarkHierarchyChanged();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation. With a parent at x = 10 scaled by
        // 2, a local x of 1 ends up at 10 + 2 * 1 = 12.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // The parent's world values are current now, so these cost one step each.
        worldRotation_ = parent_ ? glm::normalize(parent_->worldRotation_ * localRotation_) : localRotation_;
        worldScale_ = parent_ ? parent_->worldScale_ * localScale_ : localScale_;
        worldDirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    // Called for its side effect: it brings worldRotation_ up to date before that is returned.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    localToWorldMatrix();
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1));
}

// Undoes rotation only, so the length of the direction is kept whatever the scale, unlike in
// InverseTransformPoint.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // Compares the squared length, so targets nearer than about 1e-6 units leave the rotation as
    // it is; normalizing a zero vector would give NaN.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

// Only unlinks. SetParent does the marking around it, and needs parent_ for that before this
// clears it.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make the walks up parent_ in root, IsChildOf and MarkHierarchyChanged run
    // forever.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Transform.SetParent: an object cannot be parented under itself or its descendants");
        return;
    }
    glm::vec3 worldPosition{0}, worldScale{1};
    glm::quat worldRotation{1, 0, 0, 0};
    // The world pose has to be read while the old parent is still linked.
    if (keepWorldPose) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }

    // The old ancestors must be marked before detaching; the later MarkHierarchyChanged climbs
    // through the new parent.
    if (parent_) parent_->MarkHierarchyChanged();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Cleared so that MarkWorldDirty does not return early: watchers hear of the new parent even
    // if the matrix was stale already.
    worldDirty_ = false;
    MarkWorldDirty();
    MarkHierarchyChanged();

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides the parent's scale out per axis: a world scale of 6 under a parent scale of 2
        // gives a local 3. Where the parent's scale is 0 the world value is used as the local one,
        // which avoids dividing by zero.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    gameObject()->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 2
    // gives B, C, A, and so does 99.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    MarkHierarchyChanged();
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

// An empty path gives this transform. Among children of the same name the first one not destroyed
// is taken, and there is no backtracking: if it lacks the next name, the result is null even when
// a later namesake has it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->gameObject()->name() == name && !child->gameObject()->IsDestroyed()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

}  // namespace eq
