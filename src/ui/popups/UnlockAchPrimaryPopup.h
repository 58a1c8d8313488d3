#pragma once
#include "engine/core/Component.h"

// The popup over the character store with the progress of a locked achievement character.
class UnlockAchPrimaryPopup : public eq::Component {
public:
    void Close();
};
