#pragma once
#include "engine/core/Ref.h"
#include "player/CharacterForwardBase.h"

class SplinePath;

// Places the container on the level's path, by the distance run along it.
class CharacterSplineMovement : public CharacterForwardBase {
public:
    eq::Ref<SplinePath> levelSpline;
    float distanceTravelled = 0;  // metres along the path

    void OnTap() override;
    void Update() override;
};
