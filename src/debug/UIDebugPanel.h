#pragma once
#include <string>
#include <vector>

#include "debug/DebugInput.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/DevPanels.h"

// The debug panel of the main page: cohort, level, environment skin and camera choices, the coin
// balance, the sound set, a reset of all progress and the debugging switches. Every control is one
// of the operations below; OnDevGui only draws them.
class UIDebugPanel : public eq::ui::DevPanel {
public:
    DebugInput soundIndexInput;
    DebugInput levelInput;
    DebugInput cohortInput;
    DebugInput coinInput;
    DebugInput cameraBgColor;
    // Indexes into the options below, -1 for none.
    int envSkinDropDown = -1;
    int cohortDropDown = -1;
    int cameraDropDown = -1;
    bool forceDebugCohort = false;
    bool hideCharacter = false;
    bool trackFinger = false;
    bool enableFakeAds = false;
    // The tuning sub-panel (UIGameplayParams), shown by OnGameplayParams.
    eq::Ref<eq::GameObject> gameplayParams;
    std::vector<std::string> envSkinOptions;
    std::vector<std::string> cohortOptions;
    std::vector<std::string> cameraOptions;

    template <class V>
    void Visit(V& v) {
        FIELD(gameplayParams);
    }

    void OnEnable() override;
    void OnDevGui() override;

    void SetupInfo();
    void SetupEnvSkinDropDown();
    void SetupCohortsDropDown();
    void SetupCameraDropDown();

    void OnCameraIndexChanged();
    // The argument is not read; the choice is the drop-down list's.
    void OnChangeEnvSkin(int _envId);
    void OnResetProgression();
    void OnSoundIndexChanged();
    // The typed number is the level's display number (from 1).
    void OnLevelProgressionChanged();
    void OnDropDownCohortChanged();
    void OnCohortChanged();
    void OnForceDebugCohort(bool _force);
    void OnSetCoinAmount();
    void OnChangeCameraColor();
    void OnHideUI();
    void OnToogleCharacter(bool _enable);
    void OnToggleTrackFinger(bool _enable);
    void OnEnableFakeAds(bool _enable);
    void OnGameplayParams();

private:
    static const std::string* Selected(const std::vector<std::string>& _options, int _index);
};
