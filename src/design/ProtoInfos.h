#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// The landing response at one character speed.
struct LandSetting {
    // Landing speed (the fall's vertical speed) this response belongs to, m/s.
    float charVelocityReference = 0;
    // Upward velocity change given on landing at that speed, m/s (whatever the mass).
    float charUpForce = 0;
    // Vertical offset of the character's visual on landing at that speed, metres.
    float bendOffset = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(charVelocityReference);
        FIELD(charUpForce);
        FIELD(bendOffset);
    }
};

// The character's jump, bend, dive and landing. Jump force and bend duration grow with the
// character's level, from 1 to playerLevels; the landing response grows with the landing speed.
struct ProtoInfos {
    int playerLevels = 3;
    // Pole length when the character is created, metres.
    float poleStartSize = 1;
    // Jump impulse at level 1, kg·m/s.
    float minJumpForce = 100;
    // Jump impulse at the top level, kg·m/s.
    float maxJumpForce = 300;
    // Crouch offset of the character's visual at level 1, metres.
    glm::vec3 bendCharacterOffsetMin{0, -0.15f, 0};
    // Crouch offset of the character's visual at the top level, metres.
    glm::vec3 bendCharacterOffsetMax{0, -0.35f, 0};
    // Crouch time at level 1, seconds; also the time of a rail's outward and inward moves.
    float bendDurationMin = 0.2f;
    // Crouch time at the top level, seconds.
    float bendDurationMax = 0.4f;
    eq::AnimationCurve bendCurve;
    // The pole template, by resource path.
    std::string poleVisual;
    // Sideways force on each cut pole piece for one physics step, newtons.
    float cutObjectForce = 25;
    // Vertical offset of the character's visual in a dive, metres.
    float diveOffset = -0.15f;
    // Seconds; not read by the game.
    float diveTimer = 0.2f;
    // Impulse of a dive, down, and of its release, up, kg·m/s.
    float diveForce = 100;
    // Time of each half of the landing bounce, seconds.
    float landDuration = 0.04f;
    LandSetting minLandSetting;
    LandSetting maxLandSetting;
    // Time after a landing before the next jump, seconds.
    float landJumpFreezeDelay = 0.2f;
    // How far a held rail moves outward, metres.
    float railBendMoveOffset = 0.05f;
    // The particle template of a rail contact, by resource path.
    std::string railParticles;

    float GetJumpForce(int _level) const;
    float GetBendDuration(int _level) const;
    float GetLandOffset(float _velocity) const;
    float GetLandUpForce(float _velocity) const;

    template <class V>
    void Visit(V& v) {
        FIELD(playerLevels);
        FIELD(poleStartSize);
        FIELD(minJumpForce);
        FIELD(maxJumpForce);
        FIELD(bendCharacterOffsetMin);
        FIELD(bendCharacterOffsetMax);
        FIELD(bendDurationMin);
        FIELD(bendDurationMax);
        FIELD(bendCurve);
        FIELD(poleVisual);
        FIELD(cutObjectForce);
        FIELD(diveOffset);
        FIELD(diveTimer);
        FIELD(diveForce);
        FIELD(landDuration);
        FIELD(minLandSetting);
        FIELD(maxLandSetting);
        FIELD(landJumpFreezeDelay);
        FIELD(railBendMoveOffset);
        FIELD(railParticles);
    }

private:
    // Where a character level lies between level 1 (0) and the top level (1).
    float LevelFraction(int _level) const;
    // Where a landing speed lies between the two references, clamped to 0..1.
    float LandFraction(float _velocity) const;
};
