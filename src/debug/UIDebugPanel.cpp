/*
 * Carries choices made on the debug panel into the running game. Enabling the panel fills its
 * switches and option lists from the saved data and the design catalogues; after that each handler
 * acts on one control. Handlers write to SavedData, the loaded cohort or the live managers, or
 * call a DebugFlow hook, which is skipped when unset. A drop-down choice is only an index into a
 * list of names that its setup method rebuilds, so handlers turn it into a name through Selected
 * before acting on it.
 */
#include "debug/UIDebugPanel.h"

#include <algorithm>
#include <optional>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "debug/DebugFlow.h"
#include "design/CameraSettings.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "design/EnvironmentSettings.h"
#include "design/NamedAsset.h"
#include "helpers/DecimalText.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

namespace {

// Gives the first match, or -1 for an absent name, which is also the drop-downs' value for no
// selection.
int IndexOf(const std::vector<std::string>& options, const std::string& name) {
    const auto found = std::find(options.begin(), options.end(), name);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

// The field's whole number; a text that is not one marks the field refused and gives nothing.
std::optional<int> WholeNumberOf(DebugInput& input) {
    const std::optional<int> value = ParseWholeNumberText(input.text);
    input.refused = !value;
    return value;
}

}  // namespace

// The result points into the list itself and dangles once that list is cleared or grows. Null
// covers both -1 and an index past the end, such as 3 in a list of three.
const std::string* UIDebugPanel::Selected(const std::vector<std::string>& _options, int _index) {
    if (_index < 0 || _index >= static_cast<int>(_options.size())) return nullptr;
    return &_options[static_cast<std::size_t>(_index)];
}

void UIDebugPanel::OnEnable() {
    SetupInfo();
    SetupEnvSkinDropDown();
    SetupCohortsDropDown();
    SetupCameraDropDown();
}

void UIDebugPanel::SetupInfo() {
    // Each refresh closes the tuning sub-panel, so a handler that ends in SetupInfo hides it too.
    if (gameplayParams) gameplayParams->SetActive(false);
    const SavedData& saved = *SavedData::Instance();
    forceDebugCohort = saved.ForceDebugCohort();
    hideCharacter = saved.debugHideCharacter;
    trackFinger = saved.debugTrackFinger;
    // Run-only like the others; read back so the switch shows what the adverts will do.
    enableFakeAds = saved.enableFakeAds;
}

void UIDebugPanel::SetupEnvSkinDropDown() {
    envSkinOptions.clear();
    for (const EnvironmentDesign& skin : DesignData::EnvironmentSettings().environmentSkins)
        envSkinOptions.push_back(skin.environtmentName);
    const LevelManager* levels = LevelManager::Instance();
    const EnvironmentDesign* loaded = levels ? levels->loadedEnvironmentSkin() : nullptr;
    // With no level manager or no skin loaded yet the list is still filled, but nothing is
    // selected.
    envSkinDropDown = loaded ? IndexOf(envSkinOptions, loaded->environtmentName) : -1;
    SetupInfo();
}

void UIDebugPanel::SetupCohortsDropDown() {
    cohortOptions.clear();
    for (const eq::AssetRef<CohortDesign>& cohort : DesignData::CohortSettings().debugScreenCohorts) {
        if (cohort.empty()) continue;
        // CohortNameOf cuts at the first "(", so assets "A" and "A(Clone)" both give "A"; the
        // check below then keeps a single option.
        const std::string name = CohortDesign::CohortNameOf(ResourceNameOf(cohort.path()));
        if (IndexOf(cohortOptions, name) < 0) cohortOptions.push_back(name);
    }
    // The saved name need not belong to a listed cohort; in that case the selection is -1.
    cohortDropDown = IndexOf(cohortOptions, SavedData::Instance()->CohortName());
    SetupInfo();
}

void UIDebugPanel::SetupCameraDropDown() {
    cameraOptions.clear();
    for (const CameraDesign& design : DesignData::CameraSettings().cameraDesign())
        cameraOptions.push_back(design.name);
    const CohortDesign* cohort = DesignData::LoadedCohort();
    // A loaded cohort can still lack a camera design, because the lookup leaves it empty when the
    // name has no asset.
    cameraDropDown = cohort && cohort->cameraDesign ? IndexOf(cameraOptions, cohort->cameraDesign->name) : -1;
    SetupInfo();
}

void UIDebugPanel::OnCameraIndexChanged() {
    CohortDesign* cohort = DesignData::LoadedCohort();
    const std::string* name = Selected(cameraOptions, cameraDropDown);
    if (!cohort || !name) return;
    // Choosing the camera already in use stops here, so the character is not created again for
    // nothing.
    if (cohort->cameraDesign && cohort->cameraDesign->name == *name) return;
    cohort->SetCamera(*name);
    // The cohort already holds the new design at this point. Without a player, that design is the
    // only thing that changes.
    if (PlayerController* player = PlayerController::Instance()) {
        player->RecalculateFov();
        player->CreateCharacter();
    }
    SetupInfo();
}

void UIDebugPanel::OnChangeEnvSkin(int /*_envId*/) {
    const std::string* name = Selected(envSkinOptions, envSkinDropDown);
    if (!name) return;
    if (const auto& change = DebugFlow::Current().changeEnvironmentSkin) change(*name);
    SetupInfo();
}

void UIDebugPanel::OnResetProgression() {
    if (const auto& reset = DebugFlow::Current().resetProgression) reset();
    // The saved cohort name is gone with the rest.
    SetupCohortsDropDown();
}

void UIDebugPanel::OnSoundIndexChanged() {
    const std::optional<int> index = WholeNumberOf(soundIndexInput);
    if (!index) return;
    // The number goes on as typed, without the shift and clamp that the level handler applies.
    if (const auto& set = DebugFlow::Current().setSoundIndex) set(*index);
}

// Typing 5 passes index 4; typing 0 works out as -1, which is raised to 0.
void UIDebugPanel::OnLevelProgressionChanged() {
    const std::optional<int> level = WholeNumberOf(levelInput);
    if (!level) return;
    // The display number 1 (and anything below it) is the first level, index 0.
    if (const auto& set = DebugFlow::Current().setLevelProgression) set(std::max(0, *level - 1));
    SetupInfo();
}

void UIDebugPanel::OnDropDownCohortChanged() {
    const std::string* name = Selected(cohortOptions, cohortDropDown);
    SavedData& saved = *SavedData::Instance();
    // Picking the cohort that is already saved does nothing, so it does not turn the force flag on
    // either.
    if (!name || *name == saved.CohortName()) return;
    const std::string cohort = *name;  // the options are rebuilt while the cohort loads
    // The flag and the name are both saved before the hook runs, so code called from it already
    // sees the new choice.
    saved.SetForceDebugCohort(true);
    saved.SetCohortName(cohort);
    if (const auto& set = DebugFlow::Current().setCohortId) set(cohort);
    // The rebuild ends in SetupInfo, which also brings the force switch in line with the flag set
    // above.
    SetupCohortsDropDown();
}

void UIDebugPanel::OnCohortChanged() {
    const std::string name = cohortInput.text;
    // A blank name would only hand the choice back to the cohort draw; the field refuses it.
    cohortInput.refused = name.find_first_not_of(" \t") == std::string::npos;
    if (cohortInput.refused) return;
    SavedData& saved = *SavedData::Instance();
    saved.SetForceDebugCohort(true);
    CohortSettings& cohorts = DesignData::CohortSettings();
    // Only a name with an asset joins the list. Entering the same name again adds another
    // reference, but the rebuild below shows each name once.
    if (LoadNamedAsset<CohortDesign>(CohortSettings::kCohortsFolder, name))
        cohorts.debugScreenCohorts.emplace_back(std::string(CohortSettings::kCohortsFolder) + "/" + name);
    // The name is saved and passed on even when no asset carries it.
    saved.SetCohortName(name);
    if (const auto& set = DebugFlow::Current().setCohortId) set(name);
    // The list shows a loaded asset's name at once; the name without an asset selects nothing.
    SetupCohortsDropDown();
}

void UIDebugPanel::OnForceDebugCohort(bool _force) {
    SavedData::Instance()->SetForceDebugCohort(_force);
}

void UIDebugPanel::OnSetCoinAmount() {
    const std::optional<int> coins = WholeNumberOf(coinInput);
    if (!coins) return;
    // Stored before the event goes out, so a listener that reads the balance gets the new amount.
    SavedData::Instance()->SetSoftCurrency(*coins);
    ActionsController::Instance()->gameplayEvents().SendOnSoftCurrencyChanged();
}

void UIDebugPanel::OnChangeCameraColor() {
    // The text is stored as typed, with no check here and no refused mark. Without a player it is
    // only stored.
    SavedData::Instance()->debugCameraHexColor = cameraBgColor.text;
    if (PlayerController* player = PlayerController::Instance()) player->DebugChangeCameraColor();
}

void UIDebugPanel::OnHideUI() {
    if (UIManager* ui = UIManager::Instance()) ui->EnableUI(false);
    gameObject()->SetActive(false);
}

void UIDebugPanel::OnToogleCharacter(bool _enable) {
    // The player call below takes no argument, so the flag has to be stored before it.
    SavedData::Instance()->debugHideCharacter = _enable;
    if (PlayerController* player = PlayerController::Instance()) player->DebugHideCharacter();
}

void UIDebugPanel::OnToggleTrackFinger(bool _enable) {
    SavedData::Instance()->debugTrackFinger = _enable;
    if (UIManager* ui = UIManager::Instance()) ui->EnableThumbTracking(_enable);
}

void UIDebugPanel::OnEnableFakeAds(bool _enable) {
    SavedData::Instance()->enableFakeAds = _enable;
}

void UIDebugPanel::OnGameplayParams() {
    if (gameplayParams) gameplayParams->SetActive(true);
}
