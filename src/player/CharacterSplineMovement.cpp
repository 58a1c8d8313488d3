#include "player/CharacterSplineMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/SplinePath.h"
#include "player/PlayState.h"

void CharacterSplineMovement::OnTap() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->loadedLevelInfo) levelSpline = levels->loadedLevelInfo->levelSpline;
    CharacterForwardBase::OnTap();
}

void CharacterSplineMovement::Update() {
    if (!PlayState::IsPlaying()) return;
    distanceTravelled += CharacterSpeed * eq::Time::deltaTime();
    const SplinePath* path = levelSpline.get();
    if (!path) return;
    const eq::SplineSample sample = path->spline.SampleAtDistance(distanceTravelled);
    transform()->SetPositionAndRotation(sample.location + glm::vec3(0, 1, 0), sample.rotation);
}
