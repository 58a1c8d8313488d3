// The debug panel and its tuner as developer windows: each widget calls the panel's operation.
#include <string>
#include <string_view>

#include "debug/UIDebugPanel.h"
#include "debug/UIGameplayParams.h"
#include "engine/ui/DevGui.h"

namespace dev = eq::ui::dev;

namespace {

// A text field with its button (short labels keep the pair inside the window's first width); a refused value is said under it until the text is edited.
bool FieldWithButton(std::string_view label, DebugInput& input, std::string_view button,
                     std::string_view refusal) {
    // An edit clears the refusal before the label is reached, so the old message goes in the same
    // frame.
    if (dev::InputText(label, input.text)) input.refused = false;
    dev::SameLine();
    // Kept until the row is complete: the caller acts after the return, so a refusal it sets is
    // shown from the next frame.
    const bool pressed = dev::Button(button);
    if (input.refused) dev::Label(refusal);
    return pressed;
}

// Shared by both Begin calls below; different titles would part the gameplay fields from the
// panel.
constexpr std::string_view kWindow = "Debug";
constexpr std::string_view kNotWhole = "  refused: not a whole number";
constexpr std::string_view kNotNumber = "  refused: not a number";

}  // namespace

void UIDebugPanel::OnDevGui() {
    if (dev::Begin(kWindow)) {
        // The widgets write into the panel's own fields, and a handler runs only in a frame where
        // its widget reports a change or a press.
        if (dev::Combo("Cohort", cohortDropDown, cohortOptions)) OnDropDownCohortChanged();
        if (dev::Toggle("Force cohort", forceDebugCohort)) OnForceDebugCohort(forceDebugCohort);
        if (FieldWithButton("Name", cohortInput, "Load##cohort", "  refused: no name typed"))
            OnCohortChanged();
        if (FieldWithButton("Level", levelInput, "Go##level", kNotWhole)) OnLevelProgressionChanged();
        if (FieldWithButton("Coins", coinInput, "Set##coins", kNotWhole)) OnSetCoinAmount();
        if (FieldWithButton("Sound", soundIndexInput, "Set##sound", kNotWhole)) OnSoundIndexChanged();
        if (dev::Combo("Skin", envSkinDropDown, envSkinOptions)) OnChangeEnvSkin(envSkinDropDown);
        if (dev::Combo("Camera", cameraDropDown, cameraOptions)) OnCameraIndexChanged();
        if (FieldWithButton("Bg", cameraBgColor, "Set##colour", "")) OnChangeCameraColor();
        if (dev::Toggle("Hide character", hideCharacter)) OnToogleCharacter(hideCharacter);
        if (dev::Toggle("Track finger", trackFinger)) OnToggleTrackFinger(trackFinger);
        if (dev::Toggle("Fake adverts", enableFakeAds)) OnEnableFakeAds(enableFakeAds);
        if (dev::Button("Gameplay params")) OnGameplayParams();
        dev::SameLine();
        if (dev::Button("Hide UI")) OnHideUI();
        dev::SameLine();
        // The method runs on after this press, so the last button and End are still reached in
        // this frame.
        if (dev::Button("Close")) gameObject()->SetActive(false);
        if (dev::Button("Reset progression")) OnResetProgression();
    }
    // Outside the condition, so that End matches Begin even when Begin returns false.
    dev::End();
}

// Drawn into the debug panel's window, under its controls.
void UIGameplayParams::OnDevGui() {
    if (dev::Begin(kWindow)) {
        dev::Label("Gameplay params");
        // The `|=` below does not short-circuit, so all three fields are drawn in every pass; with
        // `||`, an edit of x would skip y and z for that frame.
        bool edited = dev::InputText("Gravity x", gravity.x);
        edited |= dev::InputText("Gravity y", gravity.y);
        edited |= dev::InputText("Gravity z", gravity.z);
        // One flag serves the three fields, because one button sets them together.
        if (edited) gravityRefused = false;
        // Handled before the flag is read, so a refusal set here shows at once, unlike in the rows
        // below.
        if (dev::Button("Set##gravity")) OnChangeGravity();
        if (gravityRefused) dev::Label("  refused: three numbers needed");
        if (FieldWithButton("Speed", speed, "Set##speed", kNotNumber)) OnChangeSpeed();
        if (FieldWithButton("Sens", moveSensitivity, "Set##sensitivity", kNotNumber))
            OnMoveSensitivityChange();
        if (dev::Button("Reset to normal")) ResetToNormal();
        dev::SameLine();
        if (dev::Button("Back")) GoBack();
    }
    dev::End();
}
