#pragma once
#include "engine/core/Component.h"

// Until the character's input checker takes its place, a finger that goes down outside the UI
// sends the tap that starts a level from the main page.
class StandInTapInput : public eq::Component {
public:
    void Update() override;
};
