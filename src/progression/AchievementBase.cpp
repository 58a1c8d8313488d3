/*
 * Counts play events towards character rewards. A kind's handler works out a new progress value
 * and passes it to Count, which stores it in PlayerPrefs and, at the target, sends the completion
 * event. Nothing here unlocks the character: AchievementManager does so on that event, and until
 * SavedData reports the unlock, further events keep counting and announcing. Game values are read
 * through AchievementPlay when the event happens.
 */
#include "progression/AchievementBase.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "helpers/EventLink.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "progression/AchievementEvents.h"

// The getters capture nothing and look up the singletons on every call, so this can run before a
// level, player or cohort exists. Each then has a fallback: level index 0, no coins, no
// multiplying, factor 1 and threshold 0.
AchievementPlay AchievementPlay::FromGame() {
    AchievementPlay play;
    play.levelIndex = [] {
        const LevelManager* levels = LevelManager::Instance();
        return levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->levelIndex : 0;
    };
    play.runCoins = [] {
        const PlayerController* player = PlayerController::Instance();
        return player ? player->scoring.currentCoins : 0;
    };
    play.multiplyByRv = [] {
        const PlayerController* player = PlayerController::Instance();
        return player && player->scoring.multiplyByRv;
    };
    play.rvCollectMultiplier = [] {
        const CohortDesign* cohort = DesignData::LoadedCohort();
        return cohort ? cohort->finish.rvCollectMultiplier : 1;
    };
    play.poleProgressToShowPopup = [] {
        const CohortDesign* cohort = DesignData::LoadedCohort();
        return cohort ? cohort->uiSettings.secondaryStoreAchivementShowPopupAfter : 0.0f;
    };
    return play;
}

AchievementBase::AchievementBase(const PrimaryAchivementDesign& _design, AchievementPlay _play)
    : achDesignRef(_design), play_(std::move(_play)) {
    // A stored 0 and a missing key both read as 0, so whether the key existed is remembered
    // separately for StartAtOneIfNew.
    const std::string key = ProgressKey(AchName());
    hadSavedProgress_ = eq::PlayerPrefs::HasKey(key);
    progress = hadSavedProgress_ ? eq::PlayerPrefs::GetInt(key, 0) : 0;
}

bool AchievementBase::IsCompleted() const {
    return SavedData::Instance()->IsCharacterUnlocked(AchName());
}

void AchievementBase::SetProgress(int _progress) {
    progress = _progress;
    eq::PlayerPrefs::SetInt(ProgressKey(AchName()), progress);
}

float AchievementBase::FloatProgress() const {
    // Not clamped: a progress of 6 against a target of 4 gives 1.5.
    return static_cast<float>(progress) / achDesignRef.targetToReach;
}

// The value replaces progress, so the kinds that add up pass progress + 1. With a target of 3, the
// call with 3 stores it and then announces. The guard stops later events once the character is
// unlocked, although the handler may still be linked.
void AchievementBase::Count(int _newProgress) {
    if (IsCompleted()) return;
    SetProgress(_newProgress);
    if (achDesignRef.targetToReach <= static_cast<float>(progress))
        AchPlayEvents().SendOnPrimaryAchCompleted(achDesignRef);
}

void AchievementBase::StartAtOneIfNew() {
    // Goes through SetProgress rather than Count, so starting at 1 announces no completion, even
    // with a target of 1.
    if (!hadSavedProgress_) SetProgress(1);
}

CompleteLevelAchievement::CompleteLevelAchievement(const PrimaryAchivementDesign& _design,
                                                   AchievementPlay _play)
    : AchievementBase(_design, std::move(_play)) {
    StartAtOneIfNew();
}

void CompleteLevelAchievement::RegisterEvents() {
    if (!IsCompleted())
        LinkEvent(AchStateEvents().onLevelLoad, this, &CompleteLevelAchievement::OnLevelLoaded, true);
}

// Unlike RegisterEvents, this does not test IsCompleted: an achievement completed while linked
// would otherwise stay linked.
void CompleteLevelAchievement::UnregisterEvents() {
    LinkEvent(AchStateEvents().onLevelLoad, this, &CompleteLevelAchievement::OnLevelLoaded, false);
}

void CompleteLevelAchievement::OnLevelLoaded() {
    // Loading index 4 sets progress to 5, so a target of 5 is reached on loading that level, not
    // on winning it. While the character is locked, loading an earlier level lowers the stored
    // progress.
    Count(play_.DisplayIndex());
}

void DieTimesAchievement::RegisterEvents() {
    if (!IsCompleted()) LinkEvent(AchStateEvents().onLevelDie, this, &DieTimesAchievement::OnLevelDie, true);
}

void DieTimesAchievement::UnregisterEvents() {
    LinkEvent(AchStateEvents().onLevelDie, this, &DieTimesAchievement::OnLevelDie, false);
}

void DieTimesAchievement::OnLevelDie() {
    Count(progress + 1);
}

UnlockSkinAchievement::UnlockSkinAchievement(const PrimaryAchivementDesign& _design, AchievementPlay _play)
    : AchievementBase(_design, std::move(_play)) {
    // Starting at 1, the first counted character makes progress 2, so a target of 5 takes four of
    // them.
    StartAtOneIfNew();
}

void UnlockSkinAchievement::RegisterEvents() {
    if (!IsCompleted())
        LinkEvent(AchPlayEvents().onUnlockCoinPrimary, this, &UnlockSkinAchievement::OnCharacterUnlock, true);
}

void UnlockSkinAchievement::UnregisterEvents() {
    LinkEvent(AchPlayEvents().onUnlockCoinPrimary, this, &UnlockSkinAchievement::OnCharacterUnlock, false);
}

void UnlockSkinAchievement::OnCharacterUnlock(CoinPrimaryType _type) {
    if (IsCompleted() || _type != CoinPrimaryType::Common) return;
    Count(progress + 1);
}

void OverCoinsLevelCompleteAchievement::RegisterEvents() {
    if (IsCompleted()) return;
    LinkEvent(AchStateEvents().onLevelWin, this, &OverCoinsLevelCompleteAchievement::OnLevelWin, true);
    LinkEvent(AchPlayEvents().onRVCollected, this, &OverCoinsLevelCompleteAchievement::OnLevelWin, true);
}

void OverCoinsLevelCompleteAchievement::UnregisterEvents() {
    LinkEvent(AchStateEvents().onLevelWin, this, &OverCoinsLevelCompleteAchievement::OnLevelWin, false);
    LinkEvent(AchPlayEvents().onRVCollected, this, &OverCoinsLevelCompleteAchievement::OnLevelWin, false);
}

void OverCoinsLevelCompleteAchievement::OnLevelWin() {
    if (IsCompleted()) return;
    // The getters are tested first because calling an empty std::function throws.
    const int coins = play_.runCoins ? play_.runCoins() : 0;
    const bool multiplied = play_.multiplyByRv && play_.multiplyByRv();
    const int factor = multiplied && play_.rvCollectMultiplier ? play_.rvCollectMultiplier() : 1;
    // With overCoins 100 and a collect multiplier of 3, a run of 40 coins misses on an
    // unmultiplied win but counts as 120 on the rewarded collect if multiplyByRv is true by then.
    // A run of 110 counts on both events.
    if (coins * factor >= achDesignRef.overCoins) Count(progress + 1);
}

void SkipLevelAchievement::RegisterEvents() {
    if (!IsCompleted())
        LinkEvent(AchPlayEvents().onSkipLevel, this, &SkipLevelAchievement::OnSkipLevel, true);
}

void SkipLevelAchievement::UnregisterEvents() {
    LinkEvent(AchPlayEvents().onSkipLevel, this, &SkipLevelAchievement::OnSkipLevel, false);
}

void SkipLevelAchievement::OnSkipLevel() {
    Count(progress + 1);
}

std::unique_ptr<AchievementBase> MakeAchievement(const PrimaryAchivementDesign& _design,
                                                 AchievementPlay _play) {
    // A type not listed falls out of the switch to the base class, whose empty RegisterEvents
    // leaves progress at its saved value.
    switch (_design.achType) {
        case AchievementType::CompleteLevel:
            return std::make_unique<CompleteLevelAchievement>(_design, std::move(_play));
        case AchievementType::DieTimes:
            return std::make_unique<DieTimesAchievement>(_design, std::move(_play));
        case AchievementType::UnlockAllCoinSkins:
            return std::make_unique<UnlockSkinAchievement>(_design, std::move(_play));
        case AchievementType::FinishLevelOverCoin:
            return std::make_unique<OverCoinsLevelCompleteAchievement>(_design, std::move(_play));
        case AchievementType::SkipLevel:
            return std::make_unique<SkipLevelAchievement>(_design, std::move(_play));
    }
    return std::make_unique<AchievementBase>(_design, std::move(_play));
}
