#pragma once
#include "engine/core/Component.h"

// F1 opens and closes the developer tools of the page in view: the debug panel on the main page
// (as the settings button's long hold does), the readout during play.
class DebugPanelKey : public eq::Component {
public:
    void Update() override;
};
