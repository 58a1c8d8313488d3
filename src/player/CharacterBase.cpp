/*
 * Casts a short ray under the character on each frame of play and keeps the result as the grounded
 * flag. When that ray meets a different layer of the level, a second, long ray looks for the
 * ground piece below, and the layer is told it was reached. Leaving the floor clears only the
 * flag, so the last layer and ground stay known in mid-air.
 */
#include "player/CharacterBase.h"

#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/Ground.h"
#include "level/Layer.h"
#include "player/PlayState.h"

void CharacterBase::Update() {
    if (PlayState::IsPlaying()) CheckIfGrounded();
}

bool CharacterBase::GetIsGrounded(std::optional<eq::RaycastHit>& _hit) const {
    const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene());
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!world || !cohort) return false;
    const eq::Transform* self = transform();
    // The ray starts 0.5 above the position, so an upright character with a check distance of 0.7
    // finds floors down to 0.2 below it.
    const glm::vec3 origin = self->position() + glm::vec3(0, 0.5f, 0);
    _hit = world->Raycast(origin, -self->up(), cohort->gameplay.groundCheckerDistance, kCharacterRayLayers,
                          eq::QueryTriggers::Ignore);
    return _hit.has_value();
}

void CharacterBase::CheckIfGrounded() {
    std::optional<eq::RaycastHit> hit;
    const bool grounded = GetIsGrounded(hit);
    if (hit) {
        Layer* layer = hit->collider->gameObject()->GetComponentInParent<Layer>();
        if (layer && layer != touchingLayer_.get()) {
            touchingLayer_ = layer;
            touchingGround_ = nullptr;
            const eq::Transform* self = transform();
            const glm::vec3 origin = self->position() + glm::vec3(0, 1, 0) * (self->localScale().y / 2);
            if (const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene())) {
                for (const eq::RaycastHit& below : world->RaycastAll(origin, {0, -1, 0}, 100)) {
                    if (Ground* ground = below.collider->gameObject()->GetComponent<Ground>()) {
                        touchingGround_ = ground;
                        break;
                    }
                }
            }
            // Runs once per change of layer, before isGrounded_ takes this check's result.
            layer->OnTouchedByGroundCheck(transform());
        }
    }
    isGrounded_ = grounded;
}
