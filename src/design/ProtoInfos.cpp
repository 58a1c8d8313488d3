#include "design/ProtoInfos.h"

namespace {

// a below the range, else b above it, else x (the bounds are not sorted first).
float ClampTo(float x, float a, float b) {
    if (x < a) return a;
    if (x > b) return b;
    return x;
}

}  // namespace

float ProtoInfos::LevelFraction(int _level) const {
    // One level or fewer leaves nothing to interpolate: every level is level 1.
    if (playerLevels < 2) return 0;
    return static_cast<float>(_level - 1) / static_cast<float>(playerLevels - 1);
}

float ProtoInfos::LandFraction(float _velocity) const {
    const float r0 = minLandSetting.charVelocityReference;
    const float r1 = maxLandSetting.charVelocityReference;
    // Equal references leave no speed range: every landing answers like the slow one.
    if (r0 == r1) return 0;
    return (ClampTo(_velocity, r0, r1) - r0) / (r1 - r0);
}

float ProtoInfos::GetJumpForce(int _level) const {
    const float t = LevelFraction(_level);
    return ClampTo(minJumpForce + t * (maxJumpForce - minJumpForce), minJumpForce, maxJumpForce);
}

float ProtoInfos::GetBendDuration(int _level) const {
    const float t = LevelFraction(_level);
    return ClampTo(bendDurationMin + t * (bendDurationMax - bendDurationMin), bendDurationMin,
                   bendDurationMax);
}

float ProtoInfos::GetLandOffset(float _velocity) const {
    const float s = LandFraction(_velocity);
    return minLandSetting.bendOffset + s * (maxLandSetting.bendOffset - minLandSetting.bendOffset);
}

float ProtoInfos::GetLandUpForce(float _velocity) const {
    const float s = LandFraction(_velocity);
    return minLandSetting.charUpForce + s * (maxLandSetting.charUpForce - minLandSetting.charUpForce);
}
