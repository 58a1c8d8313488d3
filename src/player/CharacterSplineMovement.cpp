/*
 * Adds up the distance run and places the container at that point of the level's path on each
 * frame of play. The path is picked up on a tap or level start, before the base class accelerates;
 * without one the distance still grows but the container stays put.
 */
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
    // The path's nodes are in the frame of the object that carries it.
    const eq::SplineSample sample = path->spline.SampleAtDistance(distanceTravelled);
    const eq::Transform* frame = path->transform();
    // Position and rotation are replaced outright, so other changes to the container's pose last
    // only until the next frame of play. The point is raised 1 unit along world up.
    transform()->SetPositionAndRotation(frame->TransformPoint(sample.location) + glm::vec3(0, 1, 0),
                                        frame->rotation() * sample.rotation);
}
