#pragma once
#include "debug/DebugInput.h"
#include "engine/ui/DevPanels.h"
#include "helpers/GPVector3.h"

// The tuner of the debug panel: gravity, the current level's forward speed and the move
// sensitivity, changed in the loaded design records for the rest of the run (or until ResetToNormal
// or the next cohort load).
class UIGameplayParams : public eq::ui::DevPanel {
public:
    GPVector3 gravity;
    // Set when the last gravity was refused: all three texts must be numbers.
    bool gravityRefused = false;
    DebugInput speed;
    DebugInput moveSensitivity;

    void OnEnable() override;
    void OnDevGui() override;

    // Shows the loaded values in the inputs.
    void Refresh();
    void OnChangeGravity();
    void OnChangeSpeed();
    void OnMoveSensitivityChange();
    // The loaded cohort takes its asset's gravity, speed records and move sensitivity again.
    void ResetToNormal();
    void GoBack();
};
