#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "pole/IPoleCarrier.h"

// A rail of a layer, next to its collider tagged "Rail". While the pole touches it, it shows sparks at
// the contact, gives way outward when the finger is held, and (a lava rail) burns the pole shorter.
// The character's rail contact handlers call it.
class Rail : public eq::Component {
public:
    // This rail shortens the pole while touched.
    bool lavaPole = false;
    // Burn rate: each burn shortens the pole by shrinkOverTime x the frame time.
    float shrinkOverTime = 0.05f;
    // Game time before which no further burn happens.
    float shrinkTimer = 0;
    // The least game time between two burns, s.
    static constexpr float kBurnInterval = 0.05f;
    // The rail's local x at creation: its rest position.
    float xPos = 0;
    // The two spark effects at the contact, shared with the other rails of this side of the track:
    // made when the first of them wakes (again if the level has gone since) and reused.
    std::vector<eq::Ref<eq::ParticleSystem>> particles;
    // The rail is pushed outward (or on its way there).
    bool bended = false;

    template <class V>
    void Visit(V& v) {
        FIELD(lavaPole);
        FIELD(shrinkOverTime);
    }

    void Awake() override;
    // At rest, unbent, no burn pending, and no sparks until its next contact.
    void OnReuse() override;

    // Every physics step of contact, in this order; then Enlarge while the finger is held.
    void OnInteract(IPoleCarrier& _character);
    // The most pole a contact burns away, m/s: one burn of a physics step's worth each interval.
    float BurnRate() const;
    void OnInteract(const glm::vec3& _contactPoint);
    // Moves the rail outward by the cohort's railBendMoveOffset over bendDurationMin, once until the
    // next exit.
    void Enlarge();
    // Moves the rail back to its rest position over bendDurationMin, from wherever it is.
    void Shrink();
    void OnExitInteraction();

    // Advances a move: done here rather than by a transition so a move allocates nothing.
    void Update() override;

private:
    // Rails sit on their parent's x axis.
    void PlaceAt(float x);
    // The spark effects of this rail's side, made if they are not there; null if they cannot be.
    std::vector<eq::Ref<eq::ParticleSystem>>* MakeSparksOfSide();

    // A spark template that would not load is not asked for again at every contact.
    bool sparksUnavailable_ = false;
    enum class Move { None, Out, Back };
    Move moving_ = Move::None;
    float moveProgress_ = 0;
};
