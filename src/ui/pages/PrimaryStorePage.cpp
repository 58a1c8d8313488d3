/*
 * Runs the character store: opening and closing the page, the coin balance, the preview and the
 * switching between groups of characters. The shared base links itself to the gameplay events,
 * lets the layout show its groups, and then draws the preview itself where no cell has done so.
 * From then on each event lands in one handler: a new balance, a new character or the start and
 * end of the unlock animation. The two layouts differ in their groups and tab buttons, and both
 * open on a coin group.
 */
#include "ui/pages/PrimaryStorePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Methods.h"
#include "helpers/EventLink.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/PrimaryStorePreview.h"
#include "ui/pages/StoreAchievements.h"
#include "ui/pages/UICountingText.h"
#include "ui/pages/UIDisabledLook.h"
#include "ui/popups/UnlockAchPrimaryPopup.h"

namespace {

// The instance is used without a check, so ActionsController has to exist before the store opens,
// closes, or is enabled or disabled.
GamePlayEvents& PagePlay() {
    return ActionsController::Instance()->gameplayEvents();
}

// The template of the selected character, as the player's character is made from it.
const eq::Template* SelectedCharacterTemplate() {
    // Without a loaded cohort the result is null, which ShowStorePreview turns into an empty
    // preview.
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? eq::Resources::Load<eq::Template>(cohort->defaultCharacterPrefab()) : nullptr;
}

// An unset button is skipped, so a layout may do without one. A hidden button keeps its last look,
// because SetSelected runs only for a shown one.
void SetGroupButton(const eq::Ref<PrimaryStoreTabButton>& button, bool shown, bool selected) {
    if (!button) return;
    button->gameObject()->SetActive(shown);
    if (shown) button->SetSelected(selected);
}

}  // namespace

void PrimaryStorePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().StorePageTabIndex(), 0);
    MenuPage::OpenPage();
}

void PrimaryStorePage::ClosePage() {
    // Sent on every close, whether or not another character was chosen, and before the base class
    // closes the page.
    PagePlay().SendOnRecreateCharacter();
    MenuPage::ClosePage();
}

void PrimaryStorePage::OnCloseButton() {
    UIManager::Open(&UIManager::mainPage);
}

void PrimaryStoreTabBase::OnEnable() {
    // Linked before ShowGroups, because activating a group can make its selected cell announce
    // itself, and that announcement has to reach OnStoreCharacterChanged.
    Subscribe(true);
    ShowGroups();
    // Called by hand, so the text shows the current balance without waiting for the next change.
    OnSoftCurrencyChanged();
    // Both layouts open on a coin group, so a selected achievement character sits in a group that
    // is not showing. Its preview is therefore drawn from here, at 20 degrees per second, the same
    // speed the groups have by default.
    if (LoadedUISettings().enablePrimaryAchievementStore && IsSelectedChInAch())
        OnStoreCharacterChanged(SelectedCharacterTemplate(), 20);
    // A group that was already showing did not announce its selected cell again.
    if (!Ch3d) OnStoreCharacterChanged(SelectedCharacterTemplate(), 20);
}

void PrimaryStoreTabBase::OnDisable() {
    // Only the links end here. Ch3d is left in place, so the next opening starts with the copy
    // shown last until something replaces it.
    Subscribe(false);
}

// Links and unlinks go through the same three lines, so a handler added here is also removed on
// disable. OnStartUnlockCoinCharacterAnim is virtual, so the event reaches the override of the
// layout in use.
void PrimaryStoreTabBase::Subscribe(bool _subscribe) {
    GamePlayEvents& play = PagePlay();
    LinkEvent(play.onSoftCurrencyChanged, this, &PrimaryStoreTabBase::OnSoftCurrencyChanged, _subscribe);
    LinkEvent(play.onStorePrimaryChanged, this, &PrimaryStoreTabBase::OnStoreCharacterChanged, _subscribe);
    LinkEvent(play.onPlayUnlockCoinPrimaryAnim, this, &PrimaryStoreTabBase::OnStartUnlockCoinCharacterAnim,
              _subscribe);
}

void PrimaryStoreTabBase::OnSoftCurrencyChanged() {
    UICountingText::Show(softCurrency.get(), SavedData::Instance()->SoftCurrency());
}

void PrimaryStoreTabBase::OnStoreCharacterChanged(const eq::Template* _template, float _rotSpeed) {
    // The old copy is destroyed even when the template is null. Ch3d is then empty, which OnEnable
    // takes as a sign that nothing is shown.
    ShowStorePreview(Ch3d, Ch3dContainer.get(), _template, _rotSpeed);
}

void PrimaryStorePageTab::ShowGroups() {
    SetCoinSelectActive(true);
    // With the achievement store off only the coin group is left to choose, so both buttons are
    // hidden, the coin one included.
    const bool achievements = LoadedUISettings().enablePrimaryAchievementStore;
    SetActiveIfSet(coinSelectButton ? coinSelectButton->gameObject() : nullptr, achievements);
    SetActiveIfSet(achSelectButton ? achSelectButton->gameObject() : nullptr, achievements);
}

// One flag drives both sides: the achievement group and its button get the opposite of the coin
// group, so the two are never set to the same state.
void PrimaryStorePageTab::SetCoinSelectActive(bool _active) {
    SetActiveIfSet(coinSelectContainer, _active);
    if (coinSelectButton) coinSelectButton->SetSelected(_active);
    SetActiveIfSet(achSelectContainer, !_active);
    if (achSelectButton) achSelectButton->SetSelected(!_active);
}

// While the unlock animation plays the tabs take no presses, so they cannot hide the group that is
// running it. The event with false gives the presses back.
void PrimaryStorePageTab::OnStartUnlockCoinCharacterAnim(bool _play) {
    if (coinSelectButton) coinSelectButton->SetClickable(!_play);
    if (achSelectButton) achSelectButton->SetClickable(!_play);
}

void PrimaryStorePageMultiCoinsTabs::ShowGroups() {
    ShowOnly(0);
}

// The index means 0 common, 1 rare, 2 legendary and 3 achievement, and both arrays must keep that
// order. It is not checked, so callers have to pass 0 to 3. ShowOnly(2), for example, hides groups
// 0, 1 and 3, marks button 2 as selected and then shows group 2.
void PrimaryStorePageMultiCoinsTabs::ShowOnly(int _group) {
    const bool achievements = LoadedUISettings().enablePrimaryAchievementStore;
    const std::array<eq::GameObject*, 4> groups{commonSelectContainer.get(), rareSelectContainer.get(),
                                                legendarySelectContainer.get(), achSelectContainer.get()};
    const std::array<eq::Ref<PrimaryStoreTabButton>, 4> buttons{commonSelectButton, rareSelectButton,
                                                                legendarySelectButton, achSelectButton};
    // Hidden first, so the group shown last is the one whose cells announce their selection.
    for (int i = 0; i < 4; ++i)
        if (i != _group && groups[static_cast<std::size_t>(i)])
            groups[static_cast<std::size_t>(i)]->SetActive(false);
    // The three rarity buttons are shown whatever the settings say; button 3 depends on the
    // achievement store being enabled.
    for (int i = 0; i < 4; ++i)
        SetGroupButton(buttons[static_cast<std::size_t>(i)], i < 3 || achievements, i == _group);
    if (groups[static_cast<std::size_t>(_group)]) groups[static_cast<std::size_t>(_group)]->SetActive(true);
}

void PrimaryStorePageMultiCoinsTabs::OnStartUnlockCoinCharacterAnim(bool _play) {
    // The list copies references, not buttons, so the calls reach the real ones. The achievement
    // button is included even while it is hidden.
    for (const eq::Ref<PrimaryStoreTabButton>& button :
         {commonSelectButton, rareSelectButton, legendarySelectButton, achSelectButton})
        if (button) button->SetClickable(!_play);
}

// The strings are separate from the C++ names, so renaming a method here leaves its registered
// name as it was. Some names occur twice, such as OnAchievementSelectButton and OnRVButton, each
// time with a method of another class.
void RegisterPrimaryStoreComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    ComponentRegistry::Register<PrimaryStorePage>("PrimaryStorePage");
    Methods::Register("OnCloseButton", &PrimaryStorePage::OnCloseButton);
    ComponentRegistry::Register<PrimaryStorePageTab>("PrimaryStorePageTab");
    Methods::Register<PrimaryStorePageTab>("OnCoinSelectButton", &PrimaryStorePageTab::OnCoinSelectButton);
    Methods::Register<PrimaryStorePageTab>("OnAchievementSelectButton",
                                           &PrimaryStorePageTab::OnAchievementSelectButton);
    ComponentRegistry::Register<PrimaryStorePageMultiCoinsTabs>("PrimaryStorePageMultiCoinsTabs");
    using Multi = PrimaryStorePageMultiCoinsTabs;
    Methods::Register<Multi>("OnCommonChsSelectButton", &Multi::OnCommonChsSelectButton);
    Methods::Register<Multi>("OnRareChsSelectButton", &Multi::OnRareChsSelectButton);
    Methods::Register<Multi>("OnLegendaryChsSelectButton", &Multi::OnLegendaryChsSelectButton);
    Methods::Register<Multi>("OnAchievementSelectButton", &Multi::OnAchievementSelectButton);
    ComponentRegistry::Register<PrimaryStoreTabButton>("PrimaryStoreTabButton");
    ComponentRegistry::Register<StoreCellGrid>("StoreCellGrid");
    ComponentRegistry::Register<UIDisabledLook>("UIDisabledLook");
    ComponentRegistry::Register<CoinSelectPrimaryContainer>("CoinSelectPrimaryContainer");
    Methods::Register("OnBuyButton", &CoinSelectPrimaryContainer::OnBuyButton);
    Methods::Register("OnRVButton", &CoinSelectPrimaryContainer::OnRVButton);
    ComponentRegistry::Register<AchSelectPrimaryContainer>("AchSelectPrimaryContainer");
    ComponentRegistry::Register<UILockPrimary>("UILockPrimary");
    ComponentRegistry::Register<UILockWithPreview>("UILockWithPreview");
    ComponentRegistry::Register<UIUnlockPrimary>("UIUnlockPrimary");
    ComponentRegistry::Register<PrimaryStoreButton>("PrimaryStoreButton");
    ComponentRegistry::Register<AchPrimaryStoreButton>("AchPrimaryStoreButton");
    Methods::Register<StoreCharacterCell>("OnStoreChButton", &StoreCharacterCell::OnStoreChButton);
    ComponentRegistry::Register<UIStoreChRotation>("UIStoreChRotation");
    ComponentRegistry::Register<PrimaryStoreCamera>("PrimaryStoreCamera");
    ComponentRegistry::Register<LocalizedText>("LocalizedText");
    ComponentRegistry::Register<UnlockAchPrimaryPopup>("UnlockAchPrimaryPopup");
    Methods::Register("OnRVButton", &UnlockAchPrimaryPopup::OnRVButton);
    Methods::Register("Close", &UnlockAchPrimaryPopup::Close);
}
