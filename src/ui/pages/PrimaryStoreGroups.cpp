/*
 * Builds the store's character groups from the design data and runs the paid random unlock. A
 * group makes its cells when it is first enabled and keeps them; later enables refresh them and
 * rebuild the list of locked indices. A purchase picks the winner and takes the coins before
 * anything moves. The routine then just plays the highlights, and FinishRoulette grants the
 * character and unlocks the buttons. Disabling the group during the animation goes to
 * FinishRoulette directly, so the grant does not depend on the animation reaching its end.
 */
#include "ui/pages/PrimaryStoreGroups.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/StoreAchievements.h"

namespace {

GamePlayEvents& StorePlay() {
    return ActionsController::Instance()->gameplayEvents();
}

std::vector<StorePrimaryDesign> CharactersOf(CoinPrimaryType _type) {
    const StoreSettings& store = DesignData::StoreSettings();
    switch (_type) {
        case CoinPrimaryType::Common:
            return store.commonCharacters();
        case CoinPrimaryType::Rare:
            return store.rareCharacters();
        case CoinPrimaryType::Legendary:
            return store.legendaryCharacters();
    }
    // A type outside the three rarities gets the full list of coin characters.
    return store.storePrimary;
}

// A cell made from the group's template under `parent`, named after its character and placed by
// the group's grid.
template <class Cell>
Cell* MakeCell(const eq::TemplateRef& prefab, eq::Transform* parent, const StoreCellGrid* grid, int index,
               const std::string& name) {
    eq::GameObject* made = eq::Instantiate(prefab, parent);
    if (!made) return nullptr;
    made->SetName(name);
    if (grid) grid->Place(*made, index);
    Cell* cell = made->GetComponent<Cell>();
    // A template without the expected component is logged and its object destroyed; the null
    // result makes the caller skip that cell.
    if (!cell) {
        eq::Log::Error("Character store: the cell template has no " + std::string(typeid(Cell).name()));
        made->scene()->Destroy(made);
    }
    return cell;
}

}  // namespace

void PrimaryStoreTabButton::OnEnable() {
    SetActiveIfSet(achUnlock, HasUnlockedAch());
}

void PrimaryStoreTabButton::SetSelected(bool _selected) {
    SetActiveIfSet(selectedState, _selected);
    SetActiveIfSet(unselectedState, !_selected);
    // The marker doubles as the condition: the event goes out when a tab with a visible marker is
    // selected, and not again until OnEnable shows the marker anew.
    if (_selected && achUnlock && achUnlock->activeSelf()) {
        achUnlock->SetActive(false);
        StorePlay().SendOnPrimaryAchStoreButtonPreesed();
    }
}

void PrimaryStoreTabButton::SetClickable(bool _clickable) {
    if (auto* button = gameObject()->GetComponent<eq::ui::Button>()) button->interactable = _clickable;
}

// Lays cells out row by row from the top centre of the parent, with each row's full width centred.
// With 3 columns, cells of 100 by 100 and spacing 10, the width is 320. Index 4 is then row 1,
// column 1, at x = -160 + 50 + 110 = 0 and y = -50 - 110 = -160.
void StoreCellGrid::Place(eq::GameObject& cell, int index) const {
    auto* rect = cell.GetComponent<eq::ui::RectTransform>();
    if (!rect) return;
    // At least one column, so that the division and remainder below never divide by zero.
    const int perRow = std::max(1, columns);
    const int row = index / perRow, column = index % perRow;
    const float width = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    eq::ui::SetAnchors(*rect, {0.5f, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(cellSize);
    rect->SetAnchoredPosition(
        {-width / 2 + cellSize.x / 2 + static_cast<float>(column) * (cellSize.x + spacing.x),
         -cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y)});
}

void CoinSelectPrimaryContainer::OnEnable() {
    if (storeButtons.empty()) {
        eq::Transform* parent = chStoreButtonsContainer ? chStoreButtonsContainer.get() : transform();
        const StoreCellGrid* grid = parent->gameObject()->GetComponent<StoreCellGrid>();
        int index = 0;
        // The grid index advances even when a cell could not be made. That leaves a gap on screen
        // while storeButtons stays dense, so the two numberings can differ.
        for (const StorePrimaryDesign& design : CharactersOf(coinSelectType))
            if (auto* cell = MakeCell<PrimaryStoreButton>(chStoreButtonPrefab, parent, grid, index++,
                                                          design.characterName)) {
                cell->InitStoreButton(design, Ch3dContainer.get(), chRotAnimSpeed);
                storeButtons.emplace_back(cell);
            }
    }
    // Holds positions in storeButtons, not cells. It is rebuilt on each enable because characters
    // may have been unlocked since the last one.
    lockedChs.clear();
    for (std::size_t i = 0; i < storeButtons.size(); ++i) {
        if (!storeButtons[i]) continue;
        storeButtons[i]->Setup();
        if (storeButtons[i]->IsLocked()) lockedChs.push_back(static_cast<int>(i));
    }
    if (unlockChCost) unlockChCost->text = std::to_string(DesignData::StoreSettings().unlockCharacterCoins);
    // Minus one means that no cell is highlighted yet.
    lastAnimButton = -1;
    currentUnlockAnimTime = 0;
    currentUnlockAnimWaitTime = unlockAnimStartTime;
    RefreshUnlockButton();
    if (rvButtonAmount) {
        rvButtonAmount->text = "+" + std::to_string(DesignData::StoreSettings().rvCoinsToGive);
        // The button is found by climbing from its label. Without a label it stays as it was, and
        // SetClickable ignores an unset one.
        rvButton = rvButtonAmount->gameObject()->GetComponentInParent<eq::ui::Button>();
    }
}

void CoinSelectPrimaryContainer::OnDisable() {
    // A roulette cut short still grants what was paid for.
    if (rouletteRunning_) FinishRoulette();
}

void CoinSelectPrimaryContainer::RefreshUnlockButton() {
    SetClickable(unlockCharacterButton,
                 !lockedChs.empty() &&
                     SavedData::Instance()->HasCoins(DesignData::StoreSettings().unlockCharacterCoins));
}

void CoinSelectPrimaryContainer::SetClickable(const eq::Ref<eq::ui::Button>& _button, bool _clickable) {
    if (_button) _button->interactable = _clickable;
}

void CoinSelectPrimaryContainer::OnBuyButton() {
    // Nothing left to win would take the coins for nothing.
    if (rouletteRunning_ || lockedChs.empty()) return;
    RoulettePlan plan;
    // With a single locked character there is nothing to draw: the plan stays empty and that
    // character wins.
    if (lockedChs.size() > 1)
        plan = PlanRoulette(lockedChs, unlockAnimStartTime, unlockAnimIncr, unlockAnimTime,
                            [](int low, int high) { return eq::Random::Range(low, high); });
    const int winner = lockedChs.size() > 1 ? plan.winner : lockedChs.front();
    PrimaryStoreButton* cell = storeButtons[static_cast<std::size_t>(winner)].get();
    // Checked before the payment, so a cell that is gone costs no coins.
    if (!cell) return;
    SavedData& saved = *SavedData::Instance();
    // The purchase is made under the winner's name before any animation. GrantBoughtCharacter
    // later returns the name to show, so the highlights have no say in the result.
    if (!saved.BuyCharacter(DesignData::StoreSettings().unlockCharacterCoins, cell->CharacterName())) return;
    StorePlay().SendOnSoftCurrencyChanged();

    if (lockedChs.size() > 1) {
        lastAnimButton = -1;
        currentUnlockAnimTime = 0;
        currentUnlockAnimWaitTime = unlockAnimStartTime;
        // Buying, closing and the video stay blocked until FinishRoulette enables them again.
        SetClickable(unlockCharacterButton, false);
        SetClickable(closeButton, false);
        SetClickable(rvButton, false);
        StopAllRoutines();
        rouletteRunning_ = true;
        StartRoutine(PlayBuyAnim(std::move(plan)));
        StorePlay().SendOnPlayUnlockCoinPrimaryAnim(true);
        return;
    }
    // A lone character is granted at once, without a routine or the animation events.
    saved.GrantBoughtCharacter();
    cell->Setup();
    SetClickable(unlockCharacterButton, false);
    lockedChs.clear();
    StorePlay().SendOnUnlockCoinPrimary(coinSelectType);
}

// The plan is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once OnBuyButton returns at the first wait.
eq::Routine CoinSelectPrimaryContainer::PlayBuyAnim(RoulettePlan _plan) {
    float at = 0;
    for (const RouletteStep& step : _plan.steps) {
        // Step times count from the start of the roulette, so each wait is the difference to the
        // previous step. Steps at 0.1 and 0.25 wait 0.1 and then 0.15 seconds.
        if (step.at > at) co_await eq::WaitForSeconds{step.at - at};
        at = step.at;
        if (lastAnimButton != -1 && storeButtons[static_cast<std::size_t>(lastAnimButton)])
            storeButtons[static_cast<std::size_t>(lastAnimButton)]->SelectLocked(false);
        if (storeButtons[static_cast<std::size_t>(step.button)])
            storeButtons[static_cast<std::size_t>(step.button)]->SelectLocked(true);
        lastAnimButton = step.button;
        // These two fields keep a running account of the timing; the waits in this routine come
        // from the plan alone.
        currentUnlockAnimTime += currentUnlockAnimWaitTime;
        currentUnlockAnimWaitTime += unlockAnimIncr;
    }
    // Holds the last highlight until the planned moment of winning.
    if (_plan.winAt > at) co_await eq::WaitForSeconds{_plan.winAt - at};
    FinishRoulette();
}

void CoinSelectPrimaryContainer::FinishRoulette() {
    // Cleared before the events below, so that a listener which disables this group does not
    // finish the roulette again through OnDisable.
    rouletteRunning_ = false;
    const std::string won = SavedData::Instance()->GrantBoughtCharacter();
    StorePlay().SendOnUnlockCoinPrimary(coinSelectType);
    StorePlay().SendOnPlayUnlockCoinPrimaryAnim(false);
    int index = -1;
    // The cell is looked up by the granted name. If none matches, the grant stands and just the
    // cell refresh is skipped.
    for (std::size_t i = 0; i < storeButtons.size(); ++i)
        if (storeButtons[i] && storeButtons[i]->CharacterName() == won) index = static_cast<int>(i);
    if (index >= 0) {
        // The highlight goes first; Setup then reads the new saved state and swaps the locked look
        // for the unlocked one.
        storeButtons[static_cast<std::size_t>(index)]->SelectLocked(false);
        storeButtons[static_cast<std::size_t>(index)]->Setup();
        // Removes by value, not by position: taking 2 out of 0, 2, 5 leaves 0, 5.
        std::erase(lockedChs, index);
    }
    SetClickable(unlockCharacterButton,
                 SavedData::Instance()->HasCoins(DesignData::StoreSettings().unlockCharacterCoins));
    SetClickable(rvButton, true);
    SetClickable(closeButton, true);
}

void CoinSelectPrimaryContainer::OnRVButton() {
    UIManager* ui = UIManager::Instance();
    if (!ui || rouletteRunning_) return;
    const eq::Ref<CoinSelectPrimaryContainer> self(this);
    ui->ShowRewardedVideo([self](bool watched) {
        // A video that was not watched to the reward changes nothing.
        if (!watched) return;
        SavedData& saved = *SavedData::Instance();
        saved.SetSoftCurrency(saved.SoftCurrency() + DesignData::StoreSettings().rvCoinsToGive);
        StorePlay().SendOnSoftCurrencyChanged();
        // The coins are credited even if the group is gone by now; just the button refresh needs
        // it.
        if (self) self->RefreshUnlockButton();
    });
}

void AchSelectPrimaryContainer::OnEnable() {
    // Cells are made once and reused, as in the coin groups, but they come from the achievement
    // list and sit directly under this object.
    if (storeButtons.empty()) {
        const StoreCellGrid* grid = gameObject()->GetComponent<StoreCellGrid>();
        int index = 0;
        for (const PrimaryAchivementDesign& design : DesignData::StoreSettings().achPrimary)
            if (auto* cell = MakeCell<AchPrimaryStoreButton>(chStoreButtonPrefab, transform(), grid, index++,
                                                             design.characterInfo.characterName)) {
                cell->InitStoreButton(design, Ch3dContainer.get(), chRotAnimSpeed);
                storeButtons.emplace_back(cell);
            }
    }
    // Rebuilt on each enable, since achievements or videos may have unlocked characters in the
    // meantime; the entries are positions in storeButtons.
    lockedChs.clear();
    for (std::size_t i = 0; i < storeButtons.size(); ++i) {
        if (!storeButtons[i]) continue;
        storeButtons[i]->Setup();
        if (storeButtons[i]->IsLocked()) lockedChs.push_back(static_cast<int>(i));
    }
}
