#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// The landing response at one character speed.
struct LandSetting {
    float charVelocityReference = 0;
    // Upward velocity change given on landing at that speed.
    float charUpForce = 0;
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
    float poleStartSize = 1;
    float minJumpForce = 100;
    float maxJumpForce = 300;
    glm::vec3 bendCharacterOffsetMin{0, -0.15f, 0};
    glm::vec3 bendCharacterOffsetMax{0, -0.35f, 0};
    float bendDurationMin = 0.2f;
    float bendDurationMax = 0.4f;
    eq::AnimationCurve bendCurve;
    // The pole template, by resource path.
    std::string poleVisual;
    float cutObjectForce = 25;
    float diveOffset = -0.15f;
    float diveTimer = 0.2f;
    float diveForce = 100;
    float landDuration = 0.04f;
    LandSetting minLandSetting;
    LandSetting maxLandSetting;
    float landJumpFreezeDelay = 0.2f;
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
