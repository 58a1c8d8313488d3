/*
 * Owns the character and pole achievements and turns their completion events into saved unlocks
 * and interface flags. Awake links the handlers before Start builds the lists, so completions sent
 * by the built achievements find the manager listening. The pole popup runs in a cycle: a won or
 * skipped level re-arms it, PolePopupToShow picks the pole, and closing the popup disarms it until
 * the next level ends.
 */
#include "progression/AchievementManager.h"

#include <algorithm>
#include <string>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "helpers/EventLink.h"
#include "progression/AchievementEvents.h"

void AchievementManager::Awake() {
    // A duplicate returns before linking; subscribed_ then stays false, and OnDestroy does not
    // unlink handlers that were never linked.
    if (!ClaimInstance(Duplicate::RemoveComponent)) return;
    Subscribe(true);
    subscribed_ = true;
}

void AchievementManager::Start() {
    if (built_) return;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const UISettings ui = cohort ? cohort->uiSettings : UISettings{};
    Build(DesignData::StoreSettings(), ui);
}

void AchievementManager::OnDestroy() {
    // The events are linked to the listed objects, so these must leave before the lists are
    // destroyed with the manager.
    for (const auto& ach : achievements) ach->UnregisterEvents();
    for (const auto& pole : poleAchievement) pole->UnregisterEvents();
    if (subscribed_) Subscribe(false);
    subscribed_ = false;
}

void AchievementManager::Subscribe(bool _subscribe) {
    GamePlayEvents& play = AchPlayEvents();
    LinkEvent(play.onPrimaryAchStoreButtonPressed, this, &AchievementManager::OnAchStoreButtonPressed,
              _subscribe);
    LinkEvent(play.onPrimaryAchCompleted, this, &AchievementManager::OnAchCompleted, _subscribe);
    LinkEvent(play.onSecondaryAchCompleted, this, &AchievementManager::OnAchPoleCompleted, _subscribe);
    LinkEvent(play.onSecondaryAchPopupClosed, this, &AchievementManager::OnPolePopupClosed, _subscribe);
    LinkEvent(play.onSecondaryAchButtonPressed, this, &AchievementManager::OnPoleAchButtonPressed,
              _subscribe);
    LinkEvent(AchStateEvents().onLevelWin, this, &AchievementManager::OnLevelComplete, _subscribe);
    LinkEvent(play.onSkipLevel, this, &AchievementManager::OnLevelComplete, _subscribe);
}

void AchievementManager::Build(const StoreSettings& _store, const UISettings& _ui, AchievementPlay _play) {
    if (built_) return;
    built_ = true;
    play_ = _play;
    if (_ui.enablePrimaryAchievementStore) {
        for (const PrimaryAchivementDesign& design : _store.achPrimary) {
            achievements.push_back(MakeAchievement(design, _play));
            // A completed achievement links nothing but stays listed, as Find and GetPoleProgress
            // still need it.
            achievements.back()->RegisterEvents();
        }
    }
    if (_ui.enableSecondaryAchievementStore) {
        for (const SecondaryAchivementDesign& design : _store.itemStore) {
            poleAchievement.push_back(std::make_unique<CompleteLevelSecondaryAchievement>(design, _play));
            poleAchievement.back()->RegisterEvents();
        }
    }
}

const AchievementBase* AchievementManager::Find(std::string_view _achName) const {
    for (const auto& ach : achievements)
        if (ach->AchName() == _achName) return ach.get();
    return nullptr;
}

int AchievementManager::GetProgress(std::string_view _achName) const {
    const AchievementBase* ach = Find(_achName);
    return ach ? ach->progress : 0;
}

float AchievementManager::GetFloatProgress(std::string_view _achName) const {
    const AchievementBase* ach = Find(_achName);
    return ach ? ach->FloatProgress() : 0.0f;
}

bool AchievementManager::IsSelectedChInAch() const {
    return Find(SavedData::Instance()->SelectedCharacter()) != nullptr;
}

// Sorts a separate list of pointers, so the catalogue order of poleAchievement is kept. The span
// starts at the pole before the first locked one, or at 1 if there is none. With poles at 5 and 10
// and only the first unlocked, level index 7 gives (7 - 5) / (10 - 5) = 0.4. The result can be
// negative: index 0 before a first pole at 5 gives (0 - 1) / (5 - 1) = -0.25.
float AchievementManager::GetPoleProgress() {
    std::vector<const CompleteLevelSecondaryAchievement*> byLevel;
    for (const auto& pole : poleAchievement) byLevel.push_back(pole.get());
    std::stable_sort(byLevel.begin(), byLevel.end(), [](const auto* a, const auto* b) {
        return a->achRef.levelToComplete < b->achRef.levelToComplete;
    });
    const auto next =
        std::find_if(byLevel.begin(), byLevel.end(), [](const auto* p) { return !p->IsCompleted(); });
    if (next == byLevel.end()) return 0;
    const int from = next == byLevel.begin() ? 1 : (*(next - 1))->achRef.levelToComplete;
    nextUnlockedAch = (*next)->achRef;
    const int to = (*next)->achRef.levelToComplete;
    if (to == 0) return 0;
    // A first pole at level 1, or two poles at one level, leave no way to go: the progress is then
    // infinite or undefined, and an undefined one never reaches the popup's threshold.
    const float range = static_cast<float>(to - from);
    eq::Log::Error("range: " + std::to_string(range));
    const float current = static_cast<float>(play_.LevelIndex() - from);
    eq::Log::Error("Current progress: " + std::to_string(current));
    PoleProgress = current / range;
    return PoleProgress;
}

bool AchievementManager::WillShowUnlockPoleAchPopup() {
    // The flag starts true, so after start-up no popup is due until a level is won or skipped.
    if (wasUnlockPoleShown) return false;
    const float threshold = play_.poleProgressToShowPopup ? play_.poleProgressToShowPopup() : 0.0f;
    // GetPoleProgress stays on the left of the || so that it runs even for a fresh unlock: it also
    // refreshes nextUnlockedAch, which PolePopupToShow reads.
    return GetPoleProgress() >= threshold || HasPoleUnlockedAch;
}

std::optional<SecondaryAchivementDesign> AchievementManager::PolePopupToShow() {
    if (!WillShowUnlockPoleAchPopup()) return std::nullopt;
    return HasPoleUnlockedAch ? preUnlockedAch : nextUnlockedAch;
}

void AchievementManager::OnAchStoreButtonPressed() {
    HasUnlockedAch = false;
}

void AchievementManager::OnAchCompleted(const PrimaryAchivementDesign& _design) {
    // This unlock makes AchievementBase::IsCompleted true, which stops Count from announcing the
    // same character again.
    SavedData::Instance()->UnlockCharacter(_design.characterInfo.characterName);
    HasUnlockedAch = true;
}

void AchievementManager::OnAchPoleCompleted(const SecondaryAchivementDesign& _design) {
    SavedData::Instance()->UnlockPole(_design.poleName);
    HasPoleUnlockedAch = true;
    ShowPoleStorePlus = true;
    // If one win completes several poles, each is unlocked, but only the one handled last is kept
    // for the popup.
    preUnlockedAch = _design;
}

void AchievementManager::OnPolePopupClosed() {
    HasPoleUnlockedAch = false;
    preUnlockedAch.reset();
    wasUnlockPoleShown = true;
}

void AchievementManager::OnPoleAchButtonPressed() {
    ShowPoleStorePlus = false;
}

void AchievementManager::OnLevelComplete() {
    // Only this flag changes, so it does not matter whether a pole completing on the same event is
    // handled before or after.
    wasUnlockPoleShown = false;
}
