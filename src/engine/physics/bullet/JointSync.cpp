/*
 * Keeps a proxy for each joint component and builds or removes its Bullet constraint as the bodies
 * it needs come, go or change. Add and Remove only link and unlink the component; the work on the
 * world happens in Sync, in BodyLeaving and on destruction. BodyLeaving has to run while the
 * departing body still exists, because TakeDown reaches both bodies through raw pointers.
 */
#include "engine/physics/bullet/JointSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ObjectSync.h"

namespace eq::physics {

JointSync::JointSync(BulletWorld& bullet, const ObjectSync& objects) : bullet_(bullet), objects_(objects) {}

// Constraints leave the world before they are freed, and joints that are still alive lose their
// pointers to this object and its proxies.
JointSync::~JointSync() {
    for (auto& proxy : joints_) {
        TakeDown(*proxy);
        if (proxy->joint) {
            proxy->joint->proxy_ = nullptr;
            proxy->joint->world_ = nullptr;
        }
    }
}

void JointSync::Add(Joint& joint) {
    auto proxy = std::make_unique<JointProxy>();
    proxy->joint = &joint;
    joint.proxy_ = proxy.get();
    joints_.push_back(std::move(proxy));
}

// The proxy and its constraint stay until the next Sync; a null joint marks them as departed, and
// BeforeStep skips them.
void JointSync::Remove(Joint& joint) {
    joint.proxy_->joint = nullptr;
    joint.proxy_ = nullptr;
    joint.world_ = nullptr;
}

void JointSync::BodyLeaving(const BodyProxy& body) {
    for (auto& proxy : joints_) {
        if (!proxy->built || (proxy->own != &body && proxy->connected != &body)) continue;
        // A joint whose connected body went away lets go, rather than holding on to the world.
        if (proxy->connected == &body) proxy->lostConnected = true;
        TakeDown(*proxy);
    }
}

void JointSync::Sync() {
    for (auto& proxy : joints_)
        if (proxy->joint && proxy->joint->IsDestroyed()) Remove(*proxy->joint);
    // Erasing a proxy frees its constraint, which the world would still point to if it were not
    // taken down first.
    for (auto& proxy : joints_)
        if (!proxy->joint) TakeDown(*proxy);
    std::erase_if(joints_, [](const auto& proxy) { return !proxy->joint; });

    for (auto& proxy : joints_) {
        Joint& joint = *proxy->joint;
        BodyProxy* own = objects_.BodyOn(*joint.gameObject());
        const Rigidbody* target = joint.connectedBody.get();
        BodyProxy* connected = target ? objects_.BodyOn(*target->gameObject()) : nullptr;
        // Once connectedBody names a registered body again the joint may be rebuilt. Until then
        // lostConnected keeps a connectedBody that has become null from being read as a wish to be
        // held to the world.
        if (connected) proxy->lostConnected = false;
        const bool ready = own && own->inWorld && !proxy->lostConnected &&
                           (!target || (connected && connected->inWorld && connected != own));
        // A changed body is handled in one pass: the old constraint comes down here and the next
        // line builds the new one.
        if (proxy->built &&
            (!ready || own != proxy->own || connected != proxy->connected || target != proxy->builtConnected))
            TakeDown(*proxy);
        if (!proxy->built && ready) Build(*proxy, *own, connected, target);
        if (!own && !proxy->reportedMissingBody) {
            Log::Error("Joint on " + joint.gameObject()->name() +
                       " needs a Rigidbody on the same object; it holds nothing");
            proxy->reportedMissingBody = true;
        }
    }
}

void JointSync::Build(JointProxy& proxy, BodyProxy& own, BodyProxy* connected, const Rigidbody* target) {
    Joint& joint = *proxy.joint;
    const Transform& transform = *joint.transform();
    const Pose jointInWorld{transform.TransformPoint(joint.anchor), transform.rotation() * joint.AxisFrame()};

    JointFrames& frames = proxy.frames;
    frames.own = own.body.get();
    frames.connected = connected ? connected->body.get() : &btTypedConstraint::getFixedBody();
    frames.connectedTransform = target ? target->transform() : nullptr;
    // Own body at (0,2,0), unrotated, with the joint at (0,3,0) in the world: ownFrame sits at
    // (0,1,0), while the frame on the fixed body stays at (0,3,0).
    frames.ownFrame = Pose::FromBt(frames.own->getWorldTransform()).Inverse() * jointInWorld;
    frames.connectedFrame = Pose::FromBt(frames.connected->getWorldTransform()).Inverse() * jointInWorld;

    proxy.constraint = joint.Build(frames);
    if (proxy.constraint) bullet_.world().addConstraint(proxy.constraint.get());
    // Remembered so that TakeDown lifts the ignore flag only where this joint set it, even if
    // enableCollision changes in between.
    proxy.ignoresCollision = connected && !joint.enableCollision;
    if (proxy.ignoresCollision) {
        frames.own->setIgnoreCollisionCheck(frames.connected, true);
        frames.connected->setIgnoreCollisionCheck(frames.own, true);
    }
    // Set even when joint.Build returned nothing, so Sync does not try again each time; BeforeStep
    // then passes a null constraint.
    proxy.built = true;
    proxy.own = &own;
    proxy.connected = connected;
    proxy.builtConnected = target;
}

// Does nothing for a proxy that is not built. Otherwise both bodies in frames must still be alive.
void JointSync::TakeDown(JointProxy& proxy) {
    if (!proxy.built) return;
    if (proxy.constraint) bullet_.world().removeConstraint(proxy.constraint.get());
    proxy.constraint.reset();
    if (proxy.ignoresCollision) {
        proxy.frames.own->setIgnoreCollisionCheck(proxy.frames.connected, false);
        proxy.frames.connected->setIgnoreCollisionCheck(proxy.frames.own, false);
    }
    proxy.built = false;
    proxy.own = proxy.connected = nullptr;
    proxy.builtConnected = nullptr;
}

void JointSync::BeforeStep(float step) {
    for (auto& proxy : joints_)
        if (proxy->joint && proxy->built)
            proxy->joint->BeforeStep(proxy->frames, proxy->constraint.get(), step);
}

}  // namespace eq::physics
