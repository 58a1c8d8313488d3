#include "pole/Rail.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "helpers/TransitionHelper.h"
#include "level/LevelManager.h"
#include "pole/PoleDesign.h"

namespace {
constexpr float kBurnInterval = 0.05f;
constexpr int kSparkEffects = 2;
}  // namespace

void Rail::Awake() {
    xPos = transform()->localPosition().x;
}

void Rail::PlaceAt(float x) {
    transform()->SetLocalPosition({x, 0, 0});
}

void Rail::OnInteract(IPoleCarrier& _character) {
    if (!lavaPole) return;
    const float now = eq::Time::time();
    if (now < shrinkTimer) return;
    shrinkTimer = now + kBurnInterval;
    _character.IncrementPoleSize(-(shrinkOverTime * eq::Time::deltaTime()));
}

void Rail::OnInteract(const glm::vec3& _contactPoint) {
    if (particles.empty() && !sparksUnavailable_) {
        const std::string& path = PoleProtoInfos().railParticles;
        const eq::Template* sparks = path.empty() ? nullptr : eq::Resources::Load<eq::Template>(path);
        sparksUnavailable_ = sparks == nullptr;
        if (sparks) {
            LevelManager* levelManager = LevelManager::Instance();
            eq::Transform* level = levelManager ? levelManager->LevelTransform() : nullptr;
            for (int i = 0; i < kSparkEffects; ++i) {
                eq::GameObject* effect = eq::Instantiate(*sparks, level);
                eq::ParticleSystem* system =
                    effect ? effect->GetComponentInChildren<eq::ParticleSystem>() : nullptr;
                if (!system) continue;
                system->Stop();
                particles.emplace_back(system);
            }
        }
    }
    for (const eq::Ref<eq::ParticleSystem>& effect : particles)
        if (eq::ParticleSystem* system = effect.get()) {
            system->Play();
            system->transform()->SetPosition(_contactPoint);
        }
}

void Rail::Enlarge() {
    if (bended) return;
    bended = true;
    const float offset = PoleProtoInfos().railBendMoveOffset;
    const float from = xPos;
    const float to = xPos > 0 ? xPos + offset : xPos - offset;
    eq::Ref<Rail> self(this);
    TransitionHelper::Instance()->Lerp(
        0, 1, PoleProtoInfos().bendDurationMin,
        [self, from, to](float v) {
            if (Rail* rail = self.get()) rail->PlaceAt(from + (to - from) * v);
        },
        nullptr);
}

void Rail::Shrink() {
    if (!bended) return;
    bended = false;
    // The start is read anew at every update, so a return that overlaps the outward move still ends at
    // the rest position. Local x: under a turned layer the world x says nothing about the rail's place.
    eq::Ref<Rail> self(this);
    TransitionHelper::Instance()->Lerp(
        0, 1, PoleProtoInfos().bendDurationMin,
        [self](float v) {
            if (Rail* rail = self.get()) {
                const float x = rail->transform()->localPosition().x;
                rail->PlaceAt(x + (rail->xPos - x) * v);
            }
        },
        nullptr);
}

void Rail::OnExitInteraction() {
    for (const eq::Ref<eq::ParticleSystem>& effect : particles)
        if (eq::ParticleSystem* system = effect.get()) system->Stop();
    Shrink();
}
