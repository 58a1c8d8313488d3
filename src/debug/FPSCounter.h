#pragma once
#include <string>

#include "engine/core/Component.h"

// The smoothed frame time in the top-left corner, while the game settings' showFPS is on.
class FPSCounter : public eq::Component {
public:
    float deltaTime = 0;  // seconds, smoothed

    // "16.7 ms (60 fps)".
    static std::string Readout(float _deltaTime);

    void Update() override;
};
