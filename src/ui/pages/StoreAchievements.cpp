/*
 * Answers the store's questions about achievement characters from one of two sources. Three of the
 * functions ask the AchievementManager first and, in a scene without one, work the answer out from
 * PlayerPrefs, SavedData or the store design. Nothing is cached here, so a call sees the state of
 * that moment.
 */
#include "ui/pages/StoreAchievements.h"

#include <algorithm>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progression/AchievementManager.h"

// The achievement manager when the scene has one; otherwise what the achievements saved.

int AchievementProgress(const PrimaryAchivementDesign& _ach) {
    const std::string& name = _ach.characterInfo.characterName;
    if (const AchievementManager* manager = AchievementManager::Instance()) return manager->GetProgress(name);
    return eq::PlayerPrefs::GetInt("Ach_" + name, 0);
}

float AchievementFloatProgress(const PrimaryAchivementDesign& _ach) {
    if (const AchievementManager* manager = AchievementManager::Instance())
        return manager->GetFloatProgress(_ach.characterInfo.characterName);
    // Tested before the division below. With a target of 20, a saved 5 gives 0.25 and a saved 30
    // is clamped to 1.
    if (_ach.targetToReach <= 0) return 1;
    return std::clamp(static_cast<float>(AchievementProgress(_ach)) / _ach.targetToReach, 0.0f, 1.0f);
}

bool IsSelectedChInAch() {
    if (const AchievementManager* manager = AchievementManager::Instance())
        return manager->IsSelectedChInAch();
    const std::string& selected = SavedData::Instance()->SelectedCharacter();
    const std::vector<PrimaryAchivementDesign>& achs = DesignData::StoreSettings().achPrimary;
    return std::any_of(achs.begin(), achs.end(), [&](const PrimaryAchivementDesign& ach) {
        return ach.characterInfo.characterName == selected;
    });
}

bool HasUnlockedAch() {
    const AchievementManager* manager = AchievementManager::Instance();
    // There is no saved fallback for this flag, so a scene without a manager reports false.
    return manager && manager->HasUnlockedAch;
}
