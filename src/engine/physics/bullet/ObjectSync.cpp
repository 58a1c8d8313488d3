/*
 * Mirrors colliders and rigidbodies into Bullet before a step and writes the simulated poses back
 * after it. Add and Remove do the registering; Sync then frees what has left, finds the body that
 * owns each collider, reads the colliders queued in moved_ and brings the bodies up to date. A
 * solid collider under a body becomes part of that body's shape, while others get a collision
 * object of their own. ApplyPendingMotion hands over requested moves and forces, and Pull copies
 * the results to the transforms. The matrix kept in synced lets Sync tell a move made by code from
 * one that Pull wrote.
 */
#include "engine/physics/bullet/ObjectSync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/physics/bullet/SweptMotion.h"

namespace eq::physics {
namespace {

Pose PoseOf(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// The pose leaves out scale, which goes into the shape itself through BuildShape.
Pose WorldPoseOf(const Collider& collider) {
    const Transform& transform = *collider.transform();
    return {transform.TransformPoint(collider.center()), transform.rotation()};
}

bool Near(const Pose& a, const Pose& b) {
    constexpr float kPositionTolerance = 1e-5f;
    constexpr float kRotationTolerance = 1e-6f;
    const glm::vec3 offset = a.position - b.position;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so the tolerance lets about 0.16
    // degrees pass.
    return glm::dot(offset, offset) < kPositionTolerance * kPositionTolerance &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 1 - kRotationTolerance;
}

// Per-second drag as Bullet's damping: both shrink the velocity by the same factor over one step.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Bullet multiplies the velocity by (1 - damping) to the power of the step, so the wanted
    // factor 1 / (1 + drag * step) is raised to 1 / step here. Drag 1 at a step of 0.02 gives 1 /
    // 1.02 per step and a damping of about 0.63.
    return std::clamp(1 - std::pow(1 / (1 + drag * step), 1 / step), 0.0f, 1.0f);
}

// Counts the ancestors, so a root has depth 0.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node; node = node->parent()) ++depth;
    return depth;
}

bool IsZero(const glm::vec3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

ObjectSync::ObjectSync(BulletWorld& bullet, const LayerMatrix& layers, const glm::vec3& gravity)
    : bullet_(bullet), layers_(layers), gravity_(gravity) {}

// Colliders go first, as Unplace works on the bodies they are parts of. Components that are still
// alive lose their pointers to the proxies about to be freed.
ObjectSync::~ObjectSync() {
    for (auto& proxy : colliders_) {
        Unplace(*proxy);
        if (proxy->collider) {
            proxy->collider->proxy_ = nullptr;
            proxy->collider->world_ = nullptr;
        }
    }
    for (auto& proxy : bodies_) {
        if (proxy->inWorld) bullet_.world().removeRigidBody(proxy->body.get());
        if (proxy->rigidbody) {
            proxy->rigidbody->proxy_ = nullptr;
            proxy->rigidbody->world_ = nullptr;
        }
    }
}

// ---- registration

void ObjectSync::Add(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->layers = &layers_;
    // RebuildShape sorts a body's parts by this number, so their indices do not depend on the
    // order in which they were placed.
    proxy->order = nextOrder_++;
    collider.proxy_ = proxy.get();
    proxy->watch.Watch(*collider.transform(), moved_);
    colliders_.push_back(std::move(proxy));
}

// The proxy outlives the component until FreeDeparted, since Bullet still points to it. Meanwhile
// its null collider makes the pair filter and ColliderAt treat it as gone.
void ObjectSync::Remove(Collider& collider) {
    collider.proxy_->watch.Unwatch();
    collider.proxy_->collider = nullptr;
    collider.proxy_ = nullptr;
    collider.world_ = nullptr;
    departures_ = true;
}

void ObjectSync::Add(Rigidbody& rigidbody) {
    GameObject* object = rigidbody.gameObject();
    if (bodyOn_.count(object)) {
        Log::Error("Rigidbody: " + object->name() + " already has one; the second one is ignored");
        return;
    }
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    proxy->compound = std::make_unique<btCompoundShape>();
    // Starts on an empty compound and outside the world. Configure adds it and sets its real mass
    // properties during Sync.
    proxy->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(rigidbody.mass, nullptr, proxy->compound.get()));
    proxy->body->setUserPointer(proxy.get());
    proxy->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    proxy->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    rigidbody.proxy_ = proxy.get();
    bodyOn_[object] = proxy.get();
    bodies_.push_back(std::move(proxy));
    // Colliders on this object or below it may now belong to the new body.
    ownersDirty_ = true;
}

void ObjectSync::Remove(Rigidbody& rigidbody) {
    BodyProxy& proxy = *rigidbody.proxy_;
    // The component keeps its motion, so enabling it again carries on where it stopped.
    rigidbody.velocity_ = ToGlm(proxy.body->getLinearVelocity());
    rigidbody.angularVelocity_ = ToGlm(proxy.body->getAngularVelocity());
    proxy.rigidbody = nullptr;
    rigidbody.proxy_ = nullptr;
    rigidbody.world_ = nullptr;
    // Erased at once, so BodyOn and NearestBody stop finding a body whose proxy waits to be freed.
    bodyOn_.erase(rigidbody.gameObject());
    ownersDirty_ = true;
    departures_ = true;
}

// ---- sync before a step

void ObjectSync::Sync(float step, const SyncPass& pass) {
    // The order matters. Freeing departed proxies first lets the later passes follow collider and
    // rigidbody pointers without null checks; owners must be known before colliders are placed,
    // and colliders must be placed before SyncBody rebuilds the shapes.
    if (pass.dropDestroyed) DropDestroyed();
    FreeDeparted();
    if (ownersDirty_) ResolveOwners();
    if (pass.layers) {
        collidersRead_ += colliders_.size();
        for (auto& proxy : colliders_) SyncLayer(*proxy);
    }
    for (ColliderProxy* proxy : moved_) SyncCollider(*proxy);
    for (ColliderProxy* proxy : moved_) proxy->watch.queued = false;
    moved_.clear();
    // Bodies are all compared with their components on each pass, whereas colliders are read in
    // full only when queued.
    for (auto& proxy : bodies_) SyncBody(*proxy, step);
}

void ObjectSync::DropDestroyed() {
    // By index: the exits sent for a leaving collider may add colliders.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* collider = colliders_[i]->collider;
        if (collider && collider->IsDestroyed()) onColliderDestroyed(*collider);
    }
    // Remove leaves bodies_ itself unchanged, so it can be called from within this loop.
    for (auto& proxy : bodies_)
        if (proxy->rigidbody && proxy->rigidbody->IsDestroyed()) Remove(*proxy->rigidbody);
}

void ObjectSync::FreeDeparted() {
    if (!departures_) return;
    departures_ = false;
    // Out of the world and out of their bodies first, because the erase below frees the shapes and
    // objects that Bullet points to.
    for (auto& proxy : colliders_)
        if (!proxy->collider) Unplace(*proxy);
    // moved_ holds plain pointers into colliders_, so it is cleaned before the proxies are freed.
    std::erase_if(moved_, [](const ColliderProxy* proxy) { return !proxy->collider; });
    std::erase_if(colliders_, [](const auto& proxy) { return !proxy->collider; });
    for (auto& proxy : bodies_) {
        if (proxy->rigidbody) continue;
        // Called while the body is still in the world and allocated, so whatever was built on it
        // can be taken down first.
        onBodyLeaving(*proxy);
        // Its colliders find their new owner (a body further up, or none) when owners are resolved.
        for (ColliderProxy* part : proxy->parts) {
            // Without this reset a later Unplace would follow partOf to the freed body.
            part->placed = {};
            part->childIndex = -1;
        }
        if (proxy->inWorld) bullet_.world().removeRigidBody(proxy->body.get());
    }
    std::erase_if(bodies_, [](const auto& proxy) { return !proxy->rigidbody; });
}

void ObjectSync::ResolveOwners() {
    ownersDirty_ = false;
    // A collider whose body changed (one came, or its own left) is placed again.
    for (auto& proxy : colliders_) {
        // May point to a body that FreeDeparted has just freed, so it is compared but never
        // followed.
        const BodyProxy* before = proxy->body;
        Resolve(*proxy);
        if (proxy->body != before) proxy->watch.Queue();
    }
    pullOrder_.clear();
    for (auto& proxy : bodies_) {
        const Transform& transform = *proxy->rigidbody->transform();
        proxy->depth = Depth(transform);
        proxy->parent = transform.parent();
        pullOrder_.push_back(proxy.get());
    }
    // Pull writes world poses, and moving a parent moves its children. With parents first, a
    // child's own pose is written last and stands; bodies of equal depth keep their registration
    // order.
    std::stable_sort(pullOrder_.begin(), pullOrder_.end(),
                     [](const BodyProxy* a, const BodyProxy* b) { return a->depth < b->depth; });
}

// The parent is remembered so that SyncCollider can notice when the collider has been moved under
// another one.
void ObjectSync::Resolve(ColliderProxy& proxy) const {
    proxy.body = NearestBody(*proxy.collider);
    proxy.resolved = true;
    proxy.resolvedParent = proxy.collider->transform()->parent();
}

// The search begins at the collider's own object, so a body there wins over one on an ancestor.
BodyProxy* ObjectSync::NearestBody(const Collider& collider) const {
    for (const Transform* node = collider.transform(); node; node = node->parent())
        if (auto found = bodyOn_.find(node->gameObject()); found != bodyOn_.end()) return found->second;
    return nullptr;
}

// Reads a queued collider: its pose and parent (which also lets the transform tell of the next
// move), its layer and its fields.
void ObjectSync::SyncCollider(ColliderProxy& proxy) {
    ++collidersRead_;
    const Collider& collider = *proxy.collider;
    const Transform& transform = *collider.transform();
    if (!proxy.resolved || transform.parent() != proxy.resolvedParent) Resolve(proxy);
    const glm::mat4& matrix = transform.localToWorldMatrix();
    // Pull stores the matrix it causes, so a collider merely carried along by its simulated body
    // compares equal here.
    const bool moved = matrix != proxy.synced;
    proxy.synced = matrix;
    SyncLayer(proxy);

    const ColliderShape shape = collider.shape();
    // The scale can have changed only if the matrix did, so otherwise the built one is reused.
    const glm::vec3 scale = moved || !proxy.shape ? transform.lossyScale() : proxy.builtScale;
    const bool trigger = collider.isTrigger();
    const glm::vec3 center = collider.center();
    Placement wanted;
    if (proxy.body && !trigger)
        wanted.partOf = proxy.body;
    else
        wanted.ownGroup = !trigger     ? groups::kStatic
                          : proxy.body ? groups::kBodyTrigger
                                       : groups::kStaticTrigger;

    const bool reshape = !proxy.shape || shape != proxy.builtShape || scale != proxy.builtScale;
    if (reshape || wanted != proxy.placed) {
        // Has to come before the shape is replaced: the assignment below frees the old shape,
        // which the compound or collision object still uses.
        Unplace(proxy);
        if (reshape) {
            proxy.shape = BuildShape(shape, scale);
            // ShouldTestParts gets only shapes and finds the collider behind each one through this
            // pointer.
            proxy.shape->setUserPointer(&proxy);
            proxy.builtShape = shape;
            proxy.builtScale = scale;
        }
        // Recording it here is enough, since switching a collider to or from a trigger always
        // changes its placement too.
        proxy.builtTrigger = trigger;
        proxy.builtCenter = center;
        Place(proxy, wanted);
    } else if (moved || center != proxy.builtCenter) {
        // Same shape and same placement, so moving what is already there will do.
        proxy.builtCenter = center;
        MoveCollider(proxy);
    }
}

// Bullet stops testing a compound's part on a layer that no longer collides, but keeps the points it
// found before; rebuilding the compound drops them.
void ObjectSync::SyncLayer(ColliderProxy& proxy) {
    const int layer = proxy.collider->gameObject()->layer();
    if (layer == proxy.builtLayer) return;
    // A negative builtLayer means the layer was never read, so there are no old contacts to drop.
    if (proxy.placed.partOf && proxy.builtLayer >= 0) proxy.placed.partOf->partsDirty = true;
    proxy.builtLayer = layer;
}

void ObjectSync::Place(ColliderProxy& proxy, const Placement& placement) {
    const Pose world = WorldPoseOf(*proxy.collider);
    proxy.placed = placement;
    if (BodyProxy* body = placement.partOf) {
        // Measured from the body's transform and not from its Bullet pose, which may lag behind
        // until SyncBody teleports it.
        proxy.local = PoseOf(*body->rigidbody->transform()).Inverse() * world;
        body->parts.push_back(&proxy);
        // The shape joins the compound later, when SyncBody sees the flag and calls RebuildShape.
        body->partsDirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setUserPointer(&proxy);
    object->setWorldTransform(world.ToBt());
    const int group = placement.ownGroup;
    if (group == groups::kBodyTrigger) {
        // It moves with its body, so Bullet treats it as moved by code and never lets it sleep.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, so Bullet does not refresh its bounds every step; MoveCollider refreshes them.
        object->setCollisionFlags(
            btCollisionObject::CF_STATIC_OBJECT |
            (group == groups::kStaticTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->forceActivationState(ISLAND_SLEEPING);
    }
    bullet_.world().addCollisionObject(object.get(), group, groups::MaskOf(group));
    proxy.object = std::move(object);
}

// Undoes Place and also accepts a collider that is not placed at all. The shape stays with the
// proxy, and afterwards neither a body nor the world uses it.
void ObjectSync::Unplace(ColliderProxy& proxy) {
    if (BodyProxy* body = proxy.placed.partOf) {
        // The body may be using this very shape as its own, so it goes back to its compound before
        // the shape can be freed.
        if (body->body->getCollisionShape() == proxy.shape.get())
            UseShape(*body, body->compound.get());
        else if (proxy.childIndex >= 0)
            body->compound->removeChildShape(proxy.shape.get());
        std::erase(body->parts, &proxy);
        // Erasing a part shifts those behind it, so their child indices are out of date until the
        // rebuild.
        body->partsDirty = true;
    } else if (proxy.object) {
        bullet_.world().removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    }
    proxy.placed = {};
    proxy.childIndex = -1;
}

void ObjectSync::MoveCollider(ColliderProxy& proxy) {
    const Pose world = WorldPoseOf(*proxy.collider);
    if (BodyProxy* body = proxy.placed.partOf) {
        const Pose local = PoseOf(*body->rigidbody->transform()).Inverse() * world;
        if (Near(local, proxy.local)) return;  // the whole body moved; its part did not move on it
        proxy.local = local;
        if (!body->body->getCollisionShape()->isCompound()) body->partsDirty = true;  // off the origin now
        if (proxy.childIndex < 0 || body->partsDirty) return;                         // the rebuild places it
        body->compound->updateChildTransform(proxy.childIndex, local.ToBt());
        // Moving one part can change the bounds of the whole body.
        if (body->inWorld) bullet_.world().updateSingleAabb(body->body.get());
        return;
    }
    proxy.object->setWorldTransform(world.ToBt());
    bullet_.world().updateSingleAabb(proxy.object.get());
    if (proxy.placed.ownGroup != groups::kBodyTrigger) bullet_.WakeTouching(*proxy.object);
}

void ObjectSync::SyncBody(BodyProxy& proxy, float step) {
    const Rigidbody& rigidbody = *proxy.rigidbody;
    // Moved under another parent: its place in the pull order, and the colliders it owns, may change.
    if (rigidbody.transform()->parent() != proxy.parent) ownersDirty_ = true;
    // The shape comes first because RebuildShape clears configured, which makes Configure work out
    // the inertia again from the new parts.
    if (proxy.partsDirty) RebuildShape(proxy);
    const BodySettings wanted = DesiredSettings(rigidbody, step);
    if (!proxy.configured || wanted != proxy.applied) Configure(proxy, wanted);
    const Transform& transform = *rigidbody.transform();
    // Differs when something other than Pull has changed the transform since the last sync; the
    // transform then overrides the simulated pose.
    if (const glm::mat4& matrix = transform.localToWorldMatrix(); matrix != proxy.synced) {
        proxy.synced = matrix;
        Teleport(proxy, PoseOf(transform));
    }
}

void ObjectSync::RebuildShape(BodyProxy& proxy) {
    // A part's child index must equal its position in parts, because ColliderAt looks contacts up
    // that way. Parts with order 9 and 4 are sorted to 4 and 9 and get the indices 0 and 1.
    std::sort(proxy.parts.begin(), proxy.parts.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
    btCompoundShape& compound = *proxy.compound;
    while (const int count = compound.getNumChildShapes()) compound.removeChildShapeByIndex(count - 1);
    // A single part at the body's origin is the body's shape itself: cheaper, and Bullet sweeps
    // only convex shapes for continuous collision.
    const bool direct = proxy.parts.size() == 1 && Near(proxy.parts.front()->local, Pose{});
    for (std::size_t i = 0; i < proxy.parts.size(); ++i) {
        ColliderProxy& part = *proxy.parts[i];
        if (!direct) compound.addChildShape(part.local.ToBt(), part.shape.get());
        // Set to 0 even when the single part is used directly and the compound stays empty;
        // Unplace therefore checks the body's shape before it looks at the index.
        part.childIndex = static_cast<int>(i);
    }
    compound.recalculateLocalAabb();
    UseShape(proxy, direct ? proxy.parts.front()->shape.get() : proxy.compound.get());
    proxy.partsDirty = false;
    proxy.configured = false;  // inertia and the swept sphere depend on the parts
    // If UseShape has just swapped the shape, the body is out of the world and Configure will add
    // it back. This branch is for a body whose shape object stayed the same.
    if (proxy.inWorld) {
        // Cached points name parts by index, and the indices have changed.
        bullet_.ForgetContacts(*proxy.body);
        bullet_.world().updateSingleAabb(proxy.body.get());
    }
}

// May leave the body outside the world. Clearing configured makes the next SyncBody call
// Configure, which adds it again.
void ObjectSync::UseShape(BodyProxy& proxy, btCollisionShape* shape) {
    btRigidBody& body = *proxy.body;
    if (body.getCollisionShape() == shape) return;
    // Bullet keeps per-pair algorithms chosen for the old shape's type; leaving the world drops them.
    if (proxy.inWorld) {
        bullet_.world().removeRigidBody(&body);
        proxy.inWorld = false;
        proxy.configured = false;
    }
    body.setCollisionShape(shape);
}

// Gathers what Configure depends on, so a single comparison with the applied settings shows
// whether anything changed. The step is included because the damping is derived from it.
BodySettings ObjectSync::DesiredSettings(const Rigidbody& rigidbody, float step) const {
    BodySettings settings;
    // Bullet takes a mass of 0 to mean a body that cannot move, so a dynamic one is kept at the
    // minimum or above.
    settings.mass = std::max(rigidbody.mass, Rigidbody::kMinMass);
    settings.isKinematic = rigidbody.isKinematic;
    settings.useGravity = rigidbody.useGravity;
    settings.constraints = rigidbody.constraints;
    settings.drag = rigidbody.drag;
    settings.angularDrag = rigidbody.angularDrag;
    settings.step = step;
    settings.continuousCollision = rigidbody.continuousCollision;
    settings.gravity = gravity_;
    return settings;
}

void ObjectSync::Configure(BodyProxy& proxy, const BodySettings& settings) {
    btDiscreteDynamicsWorld& world = bullet_.world();
    btRigidBody& body = *proxy.body;
    // The broadphase group follows the kind of body, and Bullet reads it only when a body is added.
    const bool regroup = !proxy.configured || settings.isKinematic != proxy.applied.isKinematic;
    if (proxy.inWorld && regroup) {
        world.removeRigidBody(&body);
        proxy.inWorld = false;
    }
    if (settings.isKinematic) {
        // Without mass, forces and contacts do not push it; it goes where code puts it.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to derive inertia from. The zero vector stays, which
        // Bullet reads as not turning under torque.
        if (!proxy.parts.empty()) body.getCollisionShape()->calculateLocalInertia(settings.mass, inertia);
        body.setMassProps(settings.mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; the world-space tensor is recomputed from it
    // here.
    body.updateInertiaTensor();
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to set, per body
    body.setGravity(settings.useGravity ? ToBt(settings.gravity) : btVector3(0, 0, 0));
    body.setLinearFactor(ToBt(settings.constraints.FreePosition()));
    body.setAngularFactor(ToBt(settings.constraints.FreeRotation()));
    body.setDamping(DampingFor(settings.drag, settings.step),
                    DampingFor(settings.angularDrag, settings.step));
    // Bullet's own continuous collision sweeps one sphere round the body's origin, which misses parts
    // away from it; SweepContinuous sweeps every part instead.
    body.setCcdMotionThreshold(0);

    // Added after the gravity flag is set, as addRigidBody would otherwise give a dynamic body the
    // world's gravity.
    if (!proxy.inWorld) {
        const int group = settings.isKinematic ? groups::kKinematic : groups::kDynamic;
        world.addRigidBody(&body, group, groups::MaskOf(group));
        proxy.inWorld = true;
    }
    // A sleeping body would not react to new gravity or freed axes until something else woke it.
    body.activate(true);
    proxy.applied = settings;
    proxy.configured = true;
}

// Leaves the velocity alone, so a moving body carries on from its new place.
void ObjectSync::Teleport(BodyProxy& proxy, const Pose& pose) {
    btRigidBody& body = *proxy.body;
    const btTransform transform = pose.ToBt();
    body.setWorldTransform(transform);
    // Setting where it "was" too keeps a kinematic body from gaining the jump as velocity.
    body.setInterpolationWorldTransform(transform);
    if (proxy.inWorld) bullet_.world().updateSingleAabb(&body);
    body.activate(true);
}

// ---- around the step

void ObjectSync::ApplyPendingMotion() {
    for (auto& proxy : bodies_) {
        Rigidbody* rigidbody = proxy->rigidbody;
        proxy->movedByCode = false;
        if (!rigidbody || !proxy->inWorld) continue;
        btRigidBody& body = *proxy->body;
        // Read before the pushes below can wake the body. Pull uses it to recognise bodies that
        // were simulated in this step.
        proxy->awakeBeforeStep = body.isActive();
        if (rigidbody->movePosition_ || rigidbody->moveRotation_) {
            // Starts from the present pose, so a request for the position alone keeps the
            // rotation, and the other way round.
            btTransform target = body.getWorldTransform();
            if (rigidbody->movePosition_) target.setOrigin(ToBt(*rigidbody->movePosition_));
            if (rigidbody->moveRotation_) target.setRotation(ToBt(*rigidbody->moveRotation_));
            rigidbody->movePosition_.reset();
            rigidbody->moveRotation_.reset();
            if (proxy->applied.isKinematic) {
                body.setWorldTransform(target);  // Bullet derives the velocity from the old pose
                proxy->movedByCode = true;
            } else {
                Teleport(*proxy, Pose::FromBt(target));
            }
        }
        if (!proxy->applied.isKinematic) {
            // Frozen axes are masked by hand because setLinearVelocity ignores the linear factor,
            // while applyCentralForce applies it.
            const glm::vec3 change =
                rigidbody->pendingVelocityChange_ * proxy->applied.constraints.FreePosition();
            // Acceleration is turned into force by the mass: a force of 10 and an acceleration of
            // 3 on mass 2 make 16.
            const glm::vec3 force =
                rigidbody->pendingForce_ + rigidbody->pendingAcceleration_ * proxy->applied.mass;
            if (!IsZero(change)) body.setLinearVelocity(body.getLinearVelocity() + ToBt(change));
            if (!IsZero(force)) body.applyCentralForce(ToBt(force));
            if (!IsZero(change) || !IsZero(force)) body.activate();
        }
        // Cleared for kinematic bodies as well, so pushes gathered meanwhile are not released once
        // the body turns dynamic.
        rigidbody->pendingVelocityChange_ = rigidbody->pendingForce_ = rigidbody->pendingAcceleration_ =
            glm::vec3(0);
        // Taken after the velocity change but before the solver runs; ContactTracker derives the
        // relative velocity of a collision from it.
        proxy->velocityBeforeStep = ToGlm(body.getLinearVelocity());
        proxy->poseBeforeStep = body.getWorldTransform();
    }
}

void ObjectSync::SweepContinuous(float step) {
    // A sleeping body does not move, one without parts has nothing to sweep, and a kinematic one
    // goes where code sends it whatever is in the way.
    for (auto& proxy : bodies_)
        if (proxy->rigidbody && proxy->inWorld && proxy->applied.continuousCollision &&
            !proxy->applied.isKinematic && !proxy->parts.empty() && proxy->body->isActive())
            SweepToFirstHit(bullet_, *proxy, step);
}

void ObjectSync::Pull() {
    pulled_.clear();
    for (BodyProxy* proxy : pullOrder_) {
        // A body removed since the last Sync is still listed here until the next one, with a null
        // rigidbody.
        if (!proxy->rigidbody || !proxy->inWorld) continue;
        const btRigidBody& body = *proxy->body;
        // A body that fell asleep in this step still moved in it.
        const bool simulated = !proxy->applied.isKinematic && (proxy->awakeBeforeStep || body.isActive());
        // Skipping bodies that did not move keeps their transforms exactly as they were, with no
        // rounding from a trip through Bullet.
        if (!simulated && !proxy->movedByCode) continue;
        const Pose pose = Pose::FromBt(body.getWorldTransform());
        proxy->rigidbody->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        pulled_.push_back(proxy);
    }
    // Only once every body is written: a parent's move shifts its children's matrices too.
    for (BodyProxy* proxy : pulled_) {
        // Recording the result as synced keeps the next Sync from taking it for a move by code and
        // teleporting the body.
        proxy->synced = proxy->rigidbody->transform()->localToWorldMatrix();
        for (ColliderProxy* part : proxy->parts)
            if (part->collider) part->synced = part->collider->transform()->localToWorldMatrix();
    }
}

// ---- lookups

ColliderProxy* ObjectSync::ColliderAt(const btCollisionObject& object, int part) const {
    // Each user pointer was set to a proxy in Place or Add, and kind tells which of the two types
    // it is.
    const auto* proxy = static_cast<Proxy*>(object.getUserPointer());
    if (!proxy) return nullptr;
    ColliderProxy* found = nullptr;
    if (proxy->kind == ProxyKind::Collider) {
        found = static_cast<ColliderProxy*>(object.getUserPointer());
    } else {
        const auto& parts = static_cast<const BodyProxy*>(proxy)->parts;
        if (!object.getCollisionShape()->isCompound() && parts.size() == 1) part = 0;  // its only part
        // The index matches because RebuildShape numbers the parts in this order. One outside the
        // range, such as -1, finds nothing.
        if (part >= 0 && part < static_cast<int>(parts.size())) found = parts[static_cast<std::size_t>(part)];
    }
    return found && found->collider ? found : nullptr;
}

// Looks at this object alone, without climbing to its parents as NearestBody does.
BodyProxy* ObjectSync::BodyOn(const GameObject& object) const {
    const auto found = bodyOn_.find(&object);
    return found != bodyOn_.end() ? found->second : nullptr;
}

}  // namespace eq::physics
