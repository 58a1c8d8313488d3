/*
 * Reads two flags from the achievement manager afresh on each call; without a manager both answers
 * are false.
 */
#include "ui/pages/AchievementMarks.h"

#include "progression/AchievementManager.h"

bool AchievementMarks::HasUnlockedAch() {
    const AchievementManager* achievements = AchievementManager::Instance();
    return achievements && achievements->HasUnlockedAch;
}

bool AchievementMarks::ShowPoleStorePlus() {
    const AchievementManager* achievements = AchievementManager::Instance();
    return achievements && achievements->ShowPoleStorePlus;
}
