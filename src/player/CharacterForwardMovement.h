#pragma once
#include "level/LayerTypes.h"
#include "player/CharacterForwardBase.h"

// Runs the container straight along its own forward and turns it a quarter turn at corner layers.
class CharacterForwardMovement : public CharacterForwardBase {
public:
    void RotateForCorner(LayerCornerType _cornerType);

    void Update() override;

protected:
    void Subscribe(bool _subscribe) override;
};
