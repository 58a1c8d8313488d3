#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "helpers/LerpPosition.h"
#include "level/IInteractObject.h"
#include "player/Backpack.h"
#include "player/CharacterBase.h"
#include "pole/IPoleCarrier.h"

namespace eq {
class Animator;
class Collider;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace eq
class PoleVisualBase;
struct ProtoInfos;

// The character on the root of every character template: touches become crouch and bend, a jump
// as strong as the hold was long, and a dive in the air; it lands its pole on the rails, owns the
// pole, reacts to the level's trigger volumes and turns into a ragdoll when it dies.
class Character : public CharacterBase, public IInteractingCharacter, public IPoleCarrier {
public:
    eq::Ref<LerpPosition> lerpPosition;
    eq::Ref<eq::Transform> poleVisualContainer;
    eq::Ref<eq::Transform> characterVisual;
    eq::Ref<eq::CapsuleCollider> poleCollider;
    eq::Ref<Backpack> backpack;

    template <class V>
    void Visit(V& v) {
        FIELD(lerpPosition);
        FIELD(poleVisualContainer);
        FIELD(characterVisual);
        FIELD(poleCollider);
        FIELD(backpack);
    }

    eq::Ref<PoleVisualBase> poleVisual;
    eq::Ref<eq::Rigidbody> rb;
    eq::Ref<eq::Animator> anim;

    int PlayerLevel() const override { return playerLevel_; }
    void SetPlayerLevel(int _level) override;
    eq::Transform* CharacterTransform() const override { return transform(); }

    // Read by tests and the debug readout.
    bool started() const { return started_; }
    bool isHolding() const { return isHolding_; }
    bool isGrounded() const { return isGrounded_; }
    bool isDiving() const { return isDiving_; }
    bool inLanding() const { return inLanding_; }

    void OnTap();
    void OnHold();
    void OnRelease();
    void OnStartLevel();
    void Dive();
    void LandAnimation(float _velocity);
    void IncrementPoleSize(float _size) override;
    void UpdatePoleSize(float _size);
    void EnableRagdoll();
    void DisableRagdoll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const eq::Collision& _collision) override;
    void OnCollisionStay(const eq::Collision& _collision) override;
    void OnCollisionExit(const eq::Collision& _collision) override;
    void OnTriggerEnter(eq::Collider& _other) override;

private:
    // Gives the pole the material of the pole chosen in the pole store, if any.
    void DressPoleAsChosen();
    const ProtoInfos* Proto() const;
    glm::vec3 BendOffset(int _level) const;
    // Across the track: the distance from the character to a point, along the character's right.
    float SidewaysDistance(const eq::Transform& _other) const;
    void Subscribe(bool _subscribe);
    void HitObstacle(eq::Collider& _obstacle);
    void BreakPole();
    void Die();

    int playerLevel_ = -1;
    bool started_ = false;
    bool isHolding_ = false;
    float tapTime_ = 0;
    bool isGrounded_ = false;
    bool isDiving_ = false;
    bool inLanding_ = false;
    float landTimer_ = 0;
    glm::vec3 velocityBeforePhysicsUpdate_{0};
    // Trigger volumes already entered, each with its times switched on then: the body and the pole are
    // colliders of one character, and a volume that both reach acts once.
    struct EnteredTrigger {
        eq::Ref<eq::Collider> collider;
        std::uint32_t timesEnabled = 0;
        bool operator==(const EnteredTrigger&) const = default;
    };
    std::vector<EnteredTrigger> enteredTriggers_;
    bool subscribed_ = false;
};
