/*
 * Drives one scene's Bullet simulation by handing the work to a Bullet world, the syncs of objects
 * and joints, and a contact tracker. Components find their world through a process-wide list, join
 * by Add and leave by Remove or Forget; their proxy_ pointer tells whether they are in. The game
 * loop calls BeforeFixedStep and AfterFixedStep, which share Sync; the second also steps Bullet
 * and reads the results back. Ray queries share the hits_ buffer, so even these const calls write
 * to the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/JointSync.h"
#include "engine/physics/bullet/ObjectSync.h"
#include "engine/physics/bullet/RayQuery.h"

namespace eq {
namespace {

// Holds plain pointers without owning them: the constructor appends a world and the destructor
// erases it.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

bool IsLayer(int layer) {
    return layer >= 0 && layer <= 31;
}

}  // namespace

// Members are built in the order the class declares them, so layers_ and gravity_ are ready before
// objects_ is given them.
PhysicsWorld::PhysicsWorld(GameLoop& loop)
    : loop_(loop),
      scene_(loop.scene()),
      bullet_(std::make_unique<physics::BulletWorld>()),
      objects_(std::make_unique<physics::ObjectSync>(*bullet_, layers_, gravity_)),
      joints_(std::make_unique<physics::JointSync>(*bullet_, *objects_)),
      contacts_(std::make_unique<physics::ContactTracker>(*objects_, bullet_->dispatcher())) {
    // Must come before the push_back below, or the search would find this world itself.
    if (For(&scene_))
        Log::Error("PhysicsWorld: this scene has a physics world already; the new one takes over");
    Worlds().push_back(this);
    // Set only now, when all the helpers these callbacks reach exist. A destroyed collider goes
    // through Remove, so its contacts are ended too.
    objects_->onColliderDestroyed = [this](Collider& collider) { Remove(collider); };
    objects_->onBodyLeaving = [this](physics::BodyProxy& body) { joints_->BodyLeaving(body); };
    loop_.AddSystem(this);
    TakeInEnabledComponents();
}

// After this body the members go in reverse order of declaration: contacts_, joints_, objects_,
// then bullet_, so each helper goes before the ones it was given.
PhysicsWorld::~PhysicsWorld() {
    loop_.RemoveSystem(this);
    std::erase(Worlds(), this);
}

PhysicsWorld* PhysicsWorld::Instance() {
    return For(Scene::Active());
}

// A null scene matches no world and gives null. Once the newest world of a scene is destroyed, an
// older one still in the list is found again.
PhysicsWorld* PhysicsWorld::For(const Scene* scene) {
    const auto& worlds = Worlds();
    // The newest world of the scene wins.
    const auto found = std::find_if(worlds.rbegin(), worlds.rend(),
                                    [scene](const PhysicsWorld* world) { return &world->scene_ == scene; });
    return found != worlds.rend() ? *found : nullptr;
}

// Within each root, bodies go in before the colliders and joints that may belong to them. Inactive
// or disabled components are left to register from OnEnable.
void PhysicsWorld::TakeInEnabledComponents() {
    for (GameObject* root : scene_.RootObjects()) {
        for (Rigidbody* rigidbody : root->GetComponentsInChildren<Rigidbody>())
            if (rigidbody->isActiveAndEnabled()) Add(*rigidbody);
        for (Collider* collider : root->GetComponentsInChildren<Collider>())
            if (collider->isActiveAndEnabled()) Add(*collider);
        for (Joint* joint : root->GetComponentsInChildren<Joint>())
            if (joint->isActiveAndEnabled()) Add(*joint);
    }
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    objects_->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Error("PhysicsWorld.SetLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be 0-31");
        return;
    }
    layers_.Set(a, b, collide);
    bullet_->ForgetAllContacts();  // points found under the old rule must not linger
}

// A layer outside 0-31 reads as not colliding, without an error: (32, 0) gives false.
bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && layers_.Collide(a, b);
}

// ---- the fixed step

void PhysicsWorld::BeforeFixedStep(float step) {
    Sync(step, {});
}

void PhysicsWorld::AfterFixedStep(float step) {
    // Rays skip destroyed colliders and read layers themselves, so both can wait for the step.
    const std::uint64_t layerChanges = scene_.layerChanges();
    // The counter was read before this sync, so a layer change made while it runs still counts
    // next step. With 5 seen and 7 read, the layers are read again and 7 is stored.
    Sync(step, {scene_.HasPendingDestruction(), layerChanges != seenLayerChanges_});
    seenLayerChanges_ = layerChanges;
    objects_->ApplyPendingMotion();
    joints_->BeforeStep(step);
    bullet_->Step(step);
    // Must run before Pull, so the transforms receive the poses where swept bodies were stopped.
    objects_->SweepContinuous(step);
    objects_->Pull();
    contacts_->Update();
}

std::uint64_t PhysicsWorld::collidersRead() const {
    return objects_->collidersRead();
}

void PhysicsWorld::Sync(float step, const physics::SyncPass& pass) {
    objects_->Sync(step, pass);
    joints_->Sync();
}

// ---- components joining and leaving

void PhysicsWorld::Add(Collider& collider) {
    // A second Add does nothing, even when the proxy came from another world of the scene.
    if (collider.proxy_) return;
    objects_->Add(collider);
    collider.world_ = this;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.proxy_) return;
    // Out of the simulation first, so a callback that enables it again registers it afresh.
    objects_->Remove(collider);
    contacts_->ColliderLeft(collider);
}

// Leaves the simulation as Remove does, but goes to the tracker's Forget instead of ColliderLeft,
// after which callbacks may run.
void PhysicsWorld::Forget(Collider& collider) {
    if (!collider.proxy_) return;
    objects_->Remove(collider);
    contacts_->Forget(collider);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    objects_->Add(rigidbody);
    // The body may still have no proxy after Add; world_ is then left as it was.
    if (rigidbody.proxy_) rigidbody.world_ = this;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) objects_->Remove(rigidbody);
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.proxy_) return;
    joints_->Add(joint);
    joint.world_ = this;
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.proxy_) joints_->Remove(joint);
}

// ---- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) const {
    Cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits_.empty()) return std::nullopt;
    // Returned by value, so it outlasts the next query; the list RaycastAll returns is overwritten
    // by the next cast of either kind.
    return hits_.front();
}

const std::vector<RaycastHit>& PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                        float maxDistance, std::uint32_t layerMask,
                                                        QueryTriggers triggers) const {
    Cast(origin, direction, maxDistance, layerMask, triggers, true);
    return hits_;
}

void PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask, QueryTriggers triggers, bool all) const {
    // An explicit Ignore or Collide overrides the world's setting: Collide counts triggers even
    // when queriesHitTriggers_ is false.
    const bool hitTriggers =
        triggers == QueryTriggers::UseGlobal ? queriesHitTriggers_ : triggers == QueryTriggers::Collide;
    physics::CastRay(bullet_->world(), *objects_, {origin, direction, maxDistance, layerMask, hitTriggers},
                     all, hits_);
}

}  // namespace eq
