/*
 * Drives the player's character from touch and physics events: a hold on a rail bends it, the
 * release jumps, a tap in the air dives. The flags isGrounded_, isHolding_, isDiving_ and
 * inLanding_ are shared by the handlers and decide what a tap or a release means. A rail hit in
 * the air starts a landing, which Update ends by setting isGrounded_; the jump clears it again.
 * Trigger volumes win the level, pass on interactions, shorten or break the pole, or kill. The
 * pole is made in Start and can be missing, so code that uses it checks poleVisual first.
 */
#include "player/Character.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "helpers/EventLink.h"
#include "helpers/LerpPosition.h"
#include "helpers/TransitionHelper.h"
#include "level/LevelManager.h"
#include "player/Backpack.h"
#include "player/CharacterForwardBase.h"
#include "player/PlayState.h"
#include "player/RagdollSwitch.h"
#include "pole/PoleVisualBase.h"
#include "pole/Rail.h"

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kObstacleRayLength = 3;

}  // namespace

// Points into the loaded cohort, null when there is none. Callers ask again at each use instead of
// keeping the pointer, so another cohort takes effect with the next call.
const ProtoInfos* Character::Proto() const {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? &cohort->protoVariables : nullptr;
}

void Character::Awake() {
    // Room for the trigger volumes of a long level, so that entering them in play allocates nothing.
    constexpr std::size_t kTriggersAhead = 256;
    enteredTriggers_.reserve(kTriggersAhead);
    DisableRagdoll();
    Subscribe(true);
    // Lets OnDestroy unlink the handlers only if Awake has linked them.
    subscribed_ = true;
}

void Character::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

// One list serves both linking and unlinking, so an event added here is also released in
// OnDestroy.
void Character::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelStart, this, &Character::OnStartLevel, _subscribe);
    LinkEvent(play.onTap, this, &Character::OnTap, _subscribe);
    LinkEvent(play.onRelease, this, &Character::OnRelease, _subscribe);
    LinkEvent(play.onHold, this, &Character::OnHold, _subscribe);
}

// Needs a loaded cohort: without one, only the body and the animator are looked up. A missing or
// unusable pole is logged and leaves poleVisual null, and the character goes on without it.
void Character::Start() {
    rb = GetComponent<eq::Rigidbody>();
    anim = GetComponent<eq::Animator>();
    const ProtoInfos* proto = Proto();
    if (!proto) return;
    if (lerpPosition) lerpPosition->Init(proto->GetBendDuration(1), proto->bendCurve, true);
    SetPlayerLevel(1);
    const eq::Template* pole =
        proto->poleVisual.empty() ? nullptr : eq::Resources::Load<eq::Template>(proto->poleVisual);
    if (!pole) {
        eq::Log::Error("There is no pole visual reference attached in cohort! Please go and attach one!");
        return;
    }
    eq::GameObject* made = eq::Instantiate(*pole, poleVisualContainer.get());
    // The pole component has to sit on the root of the template; one on a child is not found.
    poleVisual = made ? made->GetComponent<PoleVisualBase>() : nullptr;
    if (!poleVisual) {
        eq::Log::Error("Character: the pole template " + proto->poleVisual + " has no pole on its root");
        return;
    }
    poleVisual->Init(characterVisual.get(), proto->poleStartSize);
    // Init gives the size to the visual; this call brings the collider to the same length.
    UpdatePoleSize(proto->poleStartSize);
    DressPoleAsChosen();
}

void Character::DressPoleAsChosen() {
    // The pole chosen in the pole store lends the cohort's pole its material; the cohort's pole
    // keeps its own kind and physics.
    const SavedData& saved = *SavedData::Instance();
    const std::string& chosen = saved.SelectedPole();
    auto* renderer = poleVisual ? poleVisual->GetComponent<eq::MeshRenderer>() : nullptr;
    // Nothing chosen, a choice that is not unlocked, or a pole without a renderer keeps the
    // cohort's own material.
    if (chosen.empty() || !saved.IsPoleUnlocked(chosen) || !renderer) return;
    const StoreSettings& store = DesignData::StoreSettings();
    const eq::Material* material = eq::Resources::Load<eq::Material>(store.GetStorePoleMaterial(chosen));
    if (!material) return;
    // Tiling is set on a copy, so the loaded material that others may share stays as it is.
    eq::Material dressed = *material;
    dressed.tiling = store.GetPoleMaterialTiling(chosen);
    renderer->SetSharedMaterial(dressed);
}

void Character::SetPlayerLevel(int _level) {
    const ProtoInfos* proto = Proto();
    // At least one level, since clamp needs its upper bound not to be below the lower. With 5
    // levels a request for 9 becomes 5, which shows the pack at index 4.
    const int levels = proto ? std::max(proto->playerLevels, 1) : 1;
    playerLevel_ = std::clamp(_level, 1, levels);
    if (backpack) backpack->ChangeBackpack(playerLevel_ - 1);
}

// Blends linearly from the smallest offset at level 1 to the largest at the last level. With 5
// levels, level 3 gives (3 - 1) / (5 - 1) = 0.5, halfway between the two.
glm::vec3 Character::BendOffset(int _level) const {
    const ProtoInfos* proto = Proto();
    if (!proto) return glm::vec3(0);
    // With a single player level there is nothing to blend: that level bends the least.
    const float factor = proto->playerLevels > 1
                             ? static_cast<float>(_level - 1) / static_cast<float>(proto->playerLevels - 1)
                             : 0.0f;
    return proto->bendCharacterOffsetMin +
           (proto->bendCharacterOffsetMax - proto->bendCharacterOffsetMin) * factor;
}

// Projects the way to the other object onto the right axis, so distance ahead or in height drops
// out: something 2 ahead and 1.5 to the left gives 1.5.
float Character::SidewaysDistance(const eq::Transform& _other) const {
    // The track runs along the character's forward; across it is the character's right, which is
    // world x until a corner turns the container.
    return std::abs(glm::dot(_other.position() - transform()->position(), transform()->right()));
}

void Character::OnTap() {
    if (IsGrounded() || !PlayState::IsPlaying()) return;
    // The first tap in play is used up here: it neither bends nor dives.
    if (!started_) {
        started_ = true;
        return;
    }
    isHolding_ = true;
    // The jump's strength is measured from this moment in OnRelease.
    tapTime_ = eq::Time::time();
    // The flag splits the two meanings of a tap: in the air it dives, on a rail it begins the
    // bend.
    if (!isGrounded_) {
        Dive();
        return;
    }
    const ProtoInfos* proto = Proto();
    if (lerpPosition && proto)
        lerpPosition->StartLerp(glm::vec3(0), BendOffset(playerLevel_), proto->GetBendDuration(playerLevel_),
                                proto->bendCurve, nullptr, nullptr);
}

void Character::OnHold() {
    if (IsGrounded()) return;
    isHolding_ = true;
    if (anim) anim->SetBool("IsHolding", true);
}

// Ends a hold in one of two ways: from the rail it jumps, in a dive it breaks the dive off. The
// holding flag and the animator are reset in either case, also when play has stopped.
void Character::OnRelease() {
    if (IsGrounded()) return;
    const ProtoInfos* proto = Proto();
    if (isHolding_ && PlayState::IsPlaying() && proto) {
        if (isGrounded_) {
            const float bendDuration = proto->GetBendDuration(playerLevel_);
            // The share of the bend completed sets the share of the jump force: with a bend of 0.5
            // s, a hold of 0.2 s gives 0.4 and anything from 0.5 s on gives 1.
            const float ratio = std::min((eq::Time::time() - tapTime_) / bendDuration, 1.0f);
            if (rb) {
                // Speed left from before would add to the impulse, so it is cleared and the jump
                // depends on the hold alone.
                rb->SetVelocity(glm::vec3(0));
                rb->AddForce(kUp * ratio * proto->GetJumpForce(playerLevel_), eq::ForceMode::Impulse);
            }
            // Starts from where the node stands now, so a bend let go halfway straightens without
            // a jump in position.
            if (lerpPosition)
                lerpPosition->StartLerp(lerpPosition->transform()->localPosition(), glm::vec3(0),
                                        bendDuration, proto->bendCurve, nullptr, nullptr);
            isGrounded_ = false;
        } else if (isDiving_) {
            isDiving_ = false;
            // Equal and opposite to the impulse given in Dive, so the speed that the dive added is
            // taken out again.
            if (rb) rb->AddForce(kUp * proto->diveForce, eq::ForceMode::Impulse);
            if (poleVisual) poleVisual->ReleaseRestriction();
        }
    }
    isHolding_ = false;
    if (anim) anim->SetBool("IsHolding", false);
}

void Character::OnStartLevel() {
    // The level begins in the air; the first rail contact then goes through the landing.
    isGrounded_ = false;
}

// One dive at a time, and none during a landing or from a rail. Its impulse and its rail
// restriction last until OnRelease or a rail contact ends them.
void Character::Dive() {
    if (isDiving_ || inLanding_ || isGrounded_) return;
    const ProtoInfos* proto = Proto();
    if (!proto) return;
    isDiving_ = true;
    if (rb) rb->AddForce(-kUp * proto->diveForce, eq::ForceMode::Impulse);
    if (poleVisual) poleVisual->SetRailRestriction(0);
    if (lerpPosition) lerpPosition->StartLerp(glm::vec3(0), kUp * proto->diveOffset, nullptr, nullptr);
}

// Takes the speed of the impact, without sign, and turns it into an upward push and a dip of the
// visual. Skipped while holding, as OnCollisionEnter then goes straight into a bend.
void Character::LandAnimation(float _velocity) {
    if (inLanding_ || isHolding_ || isGrounded_) return;
    const ProtoInfos* proto = Proto();
    if (!proto) return;
    isDiving_ = false;
    inLanding_ = true;
    // Until this time inLanding_ blocks both a dive and a second landing; Update then sets
    // isGrounded_.
    landTimer_ = eq::Time::time() + proto->landJumpFreezeDelay;
    if (rb) rb->AddForce(kUp * proto->GetLandUpForce(_velocity), eq::ForceMode::VelocityChange);

    const float landOffset = proto->GetLandOffset(_velocity);
    const float duration = proto->landDuration;
    // The callbacks hold their own reference and not this character, and test it on every call,
    // because the node may be gone before the transition ends.
    eq::Ref<LerpPosition> node = lerpPosition;
    // Two transitions in a row, each of the full duration: with an offset of -0.3 and a duration
    // of 0.1 s, the node is at -0.3 after 0.1 s and back at 0 after 0.2 s.
    TransitionHelper::Instance()->Lerp(
        0, 1, duration,
        [node, landOffset](float _v) {
            if (node) node->transform()->SetLocalPosition(kUp * landOffset * _v);
        },
        [node, landOffset, duration] {
            TransitionHelper::Instance()->Lerp(
                landOffset, 0, duration,
                [node](float _value) {
                    if (node) node->transform()->SetLocalPosition(kUp * _value);
                },
                nullptr);
        });
}

void Character::Update() {
    CharacterBase::Update();
    // Keyboard shortcuts: A lengthens the pole by 0.2, S shortens it by 0.2, and space stops the
    // forward run.
    if (eq::Input::GetKeyDown(SDLK_a)) {
        IncrementPoleSize(0.2f);
    } else if (eq::Input::GetKeyDown(SDLK_s)) {
        IncrementPoleSize(-0.2f);
    } else if (eq::Input::GetKeyDown(SDLK_SPACE)) {
        if (auto* movement = gameObject()->GetComponentInParent<CharacterForwardBase>())
            movement->SetEnabled(false);
    }
    if (inLanding_ && landTimer_ <= eq::Time::time()) {
        inLanding_ = false;
        isGrounded_ = true;
    }
    if (PlayState::IsPlaying() && anim) anim->SetBool("IsGrounded", IsGrounded());
}

void Character::FixedUpdate() {
    // Kept from before the physics step, because by the time OnCollisionEnter runs the contact has
    // already changed the body's velocity.
    if (rb) velocityBeforePhysicsUpdate_ = rb->velocity();
}

void Character::OnCollisionEnter(const eq::Collision& _collision) {
    if (!_collision.gameObject()->CompareTag("Rail") || !PlayState::IsPlaying()) return;
    if (isHolding_ && !isGrounded_) {
        // The finger is still down from an air tap: chain straight into the next bend.
        isGrounded_ = true;
        isDiving_ = false;
        // isGrounded_ is set before this call, otherwise OnTap would try to dive. OnTap also
        // restarts tapTime_, so the next jump is charged from the landing and not from the tap in
        // the air.
        OnTap();
        return;
    }
    if (poleVisual) {
        // The restriction of a dive or of the rail before is lifted first, then replaced by the
        // distance of this rail from the character's centre.
        poleVisual->ReleaseRestriction();
        poleVisual->SetRailRestriction(SidewaysDistance(*_collision.transform()));
    }
    if (anim) anim->SetBool("OnRail", true);
    LandAnimation(std::abs(velocityBeforePhysicsUpdate_.y));
}

void Character::OnCollisionStay(const eq::Collision& _collision) {
    if (!_collision.gameObject()->CompareTag("Rail") || !PlayState::IsPlaying()) return;
    Rail* rail = _collision.gameObject()->GetComponent<Rail>();
    if (!rail) return;
    // The cast picks the overload that takes the pole's carrier; the call below it takes a point.
    rail->OnInteract(static_cast<IPoleCarrier&>(*this));
    // One contact point is enough, but a collision may carry none, and front() on an empty list is
    // undefined.
    if (!_collision.contacts.empty()) rail->OnInteract(_collision.contacts.front().point);
    if (isHolding_) rail->Enlarge();
}

void Character::OnCollisionExit(const eq::Collision& _collision) {
    if (!_collision.gameObject()->CompareTag("Rail") || !PlayState::IsPlaying()) return;
    if (poleVisual) poleVisual->ReleaseRestriction();
    if (Rail* rail = _collision.gameObject()->GetComponent<Rail>()) {
        if (anim) anim->SetBool("OnRail", false);
        rail->OnExitInteraction();
    }
}

void Character::OnTriggerEnter(eq::Collider& _other) {
    // Volumes entered outside play are not recorded, so they can still count when entered again in
    // play.
    if (!PlayState::IsPlaying()) return;
    // A volume switched on again since it was entered (its layer back from the pool) counts as new.
    const EnteredTrigger entered{&_other, _other.timesEnabled()};
    // Each volume acts once per time it was enabled: entered at count 1, it is ignored until it is
    // switched on again and arrives with count 2.
    if (std::find(enteredTriggers_.begin(), enteredTriggers_.end(), entered) != enteredTriggers_.end())
        return;
    enteredTriggers_.push_back(entered);
    eq::GameObject* other = _other.gameObject();
    if (other->CompareTag("Finish")) {
        ActionsController::Instance()->gameStateEvents().SendOnLevelWin();
    } else if (other->CompareTag("Interactable")) {
        if (IInteractObject* interact = other->GetComponentInParent<IInteractObject>()) {
            interact->OnInteract();
            interact->OnInteract(static_cast<IInteractingCharacter&>(*this));
        }
    } else if (other->CompareTag("Obstacle")) {
        HitObstacle(_other);
    } else if (other->CompareTag("DieCollider")) {
        Die();
    }
}

// Tells an obstacle in the path from one beside it with a ray along the character's forward. The
// ray has only to meet something tagged Obstacle; it is not compared with the volume that was
// entered. Without a physics world the obstacle counts as standing beside the path.
void Character::HitObstacle(eq::Collider& _obstacle) {
    const eq::Transform* self = transform();
    const eq::Transform* obstacle = _obstacle.transform();
    const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene());
    // From the track's centre line at the obstacle's height, straight ahead of the character.
    glm::vec3 origin = self->position();
    origin.y = obstacle->position().y;
    const std::optional<eq::RaycastHit> ahead =
        world ? world->Raycast(origin, self->forward(), kObstacleRayLength, kCharacterRayLayers,
                               eq::QueryTriggers::Collide)
              : std::nullopt;
    if (!ahead || !ahead->collider->gameObject()->CompareTag("Obstacle")) {
        // It stands beside the path: it only cuts the pole to reach it on both sides.
        UpdatePoleSize(2 * SidewaysDistance(*obstacle));
        return;
    }
    // Comes before Die, since it reads the pole's size and place while the pole is still held.
    BreakPole();
    Die();
}

// Replaces the pole by two loose cylinders under the level's node. Everything needed from the pole
// is read before its holder is destroyed, and the material is copied by value because its renderer
// goes with the pole.
void Character::BreakPole() {
    if (!poleVisual || !poleVisualContainer) return;
    const float size = poleVisual->CurrentSize();
    const float thickness = poleVisual->thickness;
    const eq::Transform* pole = poleVisual->transform();
    const glm::vec3 polePosition = pole->position();
    const glm::vec3 right = pole->right();
    const eq::Material* material = nullptr;
    if (auto* renderer = poleVisual->GetComponent<eq::MeshRenderer>()) material = &renderer->sharedMaterial();
    const eq::Material poleMaterial = material ? *material : eq::Material{};
    if (eq::Transform* holder = poleVisualContainer->parent()) scene()->Destroy(holder->gameObject());
    // From here on, resizing and restricting the pole do nothing.
    poleVisual = nullptr;

    const LevelManager* levels = LevelManager::Instance();
    eq::Transform* levelNode = levels ? levels->LevelTransform() : nullptr;
    // Two falling halves, the left one first, each half as long as the pole was.
    for (const float side : {-1.0f, 1.0f}) {
        eq::GameObject* half = eq::CreatePrimitive(*scene(), eq::PrimitiveType::Cylinder);
        half->SetName("PoleHalf");
        eq::Transform* node = half->transform();
        node->SetParent(levelNode, false);
        // A cylinder is 2 high at scale 1, so a quarter of the size as scale makes half of the
        // pole: size 4 gives scale 1 and a half 2 long. The turn by 90 degrees then lays it
        // across.
        node->SetLocalScale({2 * thickness, size / 4, 2 * thickness});
        node->SetLocalEulerAngles({0, 0, 90});
        // Half of its own length away from the middle, plus 0.2: for size 4 the centres lie 1.2 to
        // each side, which leaves a gap of 0.4 between the halves.
        node->SetPosition(polePosition + side * right * (size / 4 + 0.2f));
        if (auto* renderer = half->GetComponent<eq::MeshRenderer>())
            renderer->SetSharedMaterial(poleMaterial);
        half->AddComponent<eq::CylinderCollider>();
        half->AddComponent<eq::Rigidbody>();
    }
}

// The pack goes first: AttachToSpine removes its joint and body, so EnableRagdoll passes over that
// body when it hands out speed. The event is sent once the ragdoll is falling.
void Character::Die() {
    if (backpack) backpack->AttachToSpine();
    EnableRagdoll();
    ActionsController::Instance()->gameStateEvents().SendOnLevelDie();
}

void Character::IncrementPoleSize(float _size) {
    if (!poleVisual) return;
    UpdatePoleSize(poleVisual->CurrentSize() + _size);
    // A change of length during a hold acts as a new tap: on a rail the bend and its charge start
    // over.
    if (isHolding_) OnTap();
}

// Keeps the collider as long as the visible pole. Without a visible pole the collider is left
// alone too.
void Character::UpdatePoleSize(float _size) {
    if (!poleVisual) return;
    if (poleCollider) poleCollider->SetHeight(_size);
    poleVisual->UpdateSize(_size);
}

void Character::EnableRagdoll() {
    // The limbs carry on with the run and the fall they were in, so the death reads as one motion.
    glm::vec3 carried = rb ? rb->velocity() : glm::vec3(0);
    if (const auto* movement = gameObject()->GetComponentInParent<CharacterForwardBase>())
        carried += transform()->forward() * movement->CharacterSpeed;
    MakeRagdollLimp(*gameObject(), characterVisual.get());
    for (eq::Rigidbody* body : gameObject()->GetComponentsInChildren<eq::Rigidbody>(true))
        if (!body->IsDestroyed()) body->SetVelocity(carried);
    // A pole still in the hands falls with them instead of hanging where the body was.
    if (eq::Transform* holder = poleVisualContainer ? poleVisualContainer->parent() : nullptr;
        holder && holder != transform()) {
        // Added after the loop above, so this body has to be given its speed separately. A holder
        // that is the character itself is left out, since its body has been dealt with already.
        auto* falling = holder->gameObject()->AddComponent<eq::Rigidbody>();
        falling->SetVelocity(carried);
    }
}

// The skeleton is taken to be the first child of the visual; with no visual or no child nothing is
// done.
void Character::DisableRagdoll() {
    eq::Transform* visual = characterVisual.get();
    if (visual && visual->childCount() > 0) MakeRagdollStiff(*gameObject(), *visual->GetChild(0));
}
