#pragma once
#include <string>

#include "design/StoreSettings.h"
#include "progression/AchievementBase.h"

// A pole won by completing (or skipping) the level of display number levelToComplete or a later one.
class CompleteLevelSecondaryAchievement {
public:
    CompleteLevelSecondaryAchievement(const SecondaryAchivementDesign& _design, AchievementPlay _play);
    CompleteLevelSecondaryAchievement(const CompleteLevelSecondaryAchievement&) = delete;
    CompleteLevelSecondaryAchievement& operator=(const CompleteLevelSecondaryAchievement&) = delete;

    SecondaryAchivementDesign achRef;

    const std::string& PoleName() const { return achRef.poleName; }
    bool IsCompleted() const;

    void RegisterEvents();
    void UnregisterEvents();
    void OnLevelComplete();

private:
    AchievementPlay play_;
};
