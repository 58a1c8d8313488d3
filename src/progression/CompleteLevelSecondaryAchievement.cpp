/*
 * Announces a pole as won when a level ends at or beyond the pole's level number. It keeps no
 * progress of its own: completion is read from SavedData, where AchievementManager stores the
 * unlock on receiving the event sent here.
 */
#include "progression/CompleteLevelSecondaryAchievement.h"

#include "core/SavedData.h"
#include "helpers/EventLink.h"
#include "progression/AchievementEvents.h"

CompleteLevelSecondaryAchievement::CompleteLevelSecondaryAchievement(const SecondaryAchivementDesign& _design,
                                                                     AchievementPlay _play)
    : achRef(_design), play_(std::move(_play)) {}

bool CompleteLevelSecondaryAchievement::IsCompleted() const {
    return SavedData::Instance()->IsPoleUnlocked(PoleName());
}

void CompleteLevelSecondaryAchievement::RegisterEvents() {
    if (IsCompleted()) return;
    LinkEvent(AchStateEvents().onLevelWin, this, &CompleteLevelSecondaryAchievement::OnLevelComplete, true);
    LinkEvent(AchPlayEvents().onSkipLevel, this, &CompleteLevelSecondaryAchievement::OnLevelComplete, true);
}

void CompleteLevelSecondaryAchievement::UnregisterEvents() {
    LinkEvent(AchStateEvents().onLevelWin, this, &CompleteLevelSecondaryAchievement::OnLevelComplete, false);
    LinkEvent(AchPlayEvents().onSkipLevel, this, &CompleteLevelSecondaryAchievement::OnLevelComplete, false);
}

// A skipped level counts like a won one, with the number of the level that was skipped.
void CompleteLevelSecondaryAchievement::OnLevelComplete() {
    // The display number is the zero-based index plus one: index 4 completes a pole at level 5,
    // index 3 does not. A pole with level 0 completes at the first win or skip. The unlock check
    // prevents repeats while the handler stays linked.
    if (IsCompleted() || play_.DisplayIndex() < achRef.levelToComplete) return;
    AchPlayEvents().SendOnAchSecondaryCompleted(achRef);
}
