#include "pole/Rail.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/LevelManager.h"
#include "pole/PoleDesign.h"

namespace {
constexpr int kSparkEffects = 2;

// The spark effects of each side of the track, shared by its rails: the pole rests on one rail a side
// at a time, so the rails that stream in with each layer need no effects of their own. They live under
// the level and are made again when it has gone.
std::vector<eq::Ref<eq::ParticleSystem>>& SparksOfSide(bool left) {
    static std::vector<eq::Ref<eq::ParticleSystem>> sides[2];
    return sides[left ? 0 : 1];
}

bool Alive(const std::vector<eq::Ref<eq::ParticleSystem>>& effects) {
    if (effects.empty()) return false;
    for (const eq::Ref<eq::ParticleSystem>& effect : effects)
        if (!effect || effect->IsDestroyed()) return false;
    return true;
}
}  // namespace

void Rail::Awake() {
    xPos = transform()->localPosition().x;
    particles.reserve(kSparkEffects);  // taken from its side at the first contact without allocating
    // Made with the level's first rails, which wake while the level loads, rather than at the first
    // contact in play.
    MakeSparksOfSide();
}

std::vector<eq::Ref<eq::ParticleSystem>>* Rail::MakeSparksOfSide() {
    std::vector<eq::Ref<eq::ParticleSystem>>& shared = SparksOfSide(xPos < 0);
    if (Alive(shared)) return &shared;
    if (sparksUnavailable_) return nullptr;
    shared.clear();
    const std::string& path = PoleProtoInfos().railParticles;
    const eq::Template* sparks = path.empty() ? nullptr : eq::Resources::Load<eq::Template>(path);
    sparksUnavailable_ = sparks == nullptr;
    LevelManager* levelManager = LevelManager::Instance();
    eq::Transform* level = levelManager ? levelManager->LevelTransform() : nullptr;
    for (int i = 0; sparks && i < kSparkEffects; ++i) {
        eq::GameObject* effect = eq::Instantiate(*sparks, level);
        eq::ParticleSystem* system = effect ? effect->GetComponentInChildren<eq::ParticleSystem>() : nullptr;
        if (!system) continue;
        system->Stop();
        shared.emplace_back(system);
    }
    return &shared;
}

void Rail::OnReuse() {
    shrinkTimer = 0;
    bended = false;
    particles.clear();
    sparksUnavailable_ = false;
    moving_ = Move::None;
    moveProgress_ = 0;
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

float Rail::BurnRate() const {
    return lavaPole ? shrinkOverTime * eq::Time::fixedDeltaTime() / kBurnInterval : 0;
}

void Rail::OnInteract(const glm::vec3& _contactPoint) {
    if (!Alive(particles))
        if (const std::vector<eq::Ref<eq::ParticleSystem>>* shared = MakeSparksOfSide()) particles = *shared;
    for (const eq::Ref<eq::ParticleSystem>& effect : particles)
        if (eq::ParticleSystem* system = effect.get()) {
            system->Play();
            system->transform()->SetPosition(_contactPoint);
        }
}

void Rail::Enlarge() {
    if (bended) return;
    bended = true;
    moving_ = Move::Out;
    moveProgress_ = 0;
}

void Rail::Shrink() {
    if (!bended) return;
    bended = false;
    moving_ = Move::Back;
    moveProgress_ = 0;
}

void Rail::Update() {
    if (moving_ == Move::None) return;
    const float frameTime = eq::Time::deltaTime();
    if (frameTime <= 0) return;  // paused: the move holds where it is
    const float duration = PoleProtoInfos().bendDurationMin;
    moveProgress_ = std::min(moveProgress_ + (duration > 0 ? frameTime / duration : 1.0f), 1.0f);
    if (moving_ == Move::Out) {
        const float offset = PoleProtoInfos().railBendMoveOffset;
        const float to = xPos > 0 ? xPos + offset : xPos - offset;
        PlaceAt(xPos + (to - xPos) * moveProgress_);
    } else {
        // From wherever the outward move had got to. Local x: under a turned layer the world x says
        // nothing about the rail's place.
        const float x = transform()->localPosition().x;
        PlaceAt(x + (xPos - x) * moveProgress_);
    }
    if (moveProgress_ >= 1) moving_ = Move::None;
}

void Rail::OnExitInteraction() {
    for (const eq::Ref<eq::ParticleSystem>& effect : particles)
        if (eq::ParticleSystem* system = effect.get()) system->Stop();
    Shrink();
}
