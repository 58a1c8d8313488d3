#pragma once
#include "engine/core/Component.h"

// The popup over the main page for a freshly unlocked pole, or the way to the next one.
class UnlockSecondaryAchPopup : public eq::Component {
public:
    void Close();
};
