#pragma once
#include "design/StoreSettings.h"

// What the character store reads of the achievements: from the achievement manager, else (a scene
// without one) the progress the achievements saved under "Ach_" and the character's name.
int AchievementProgress(const PrimaryAchivementDesign& _ach);
// Progress over target, 0 to 1 (1 for a target of 0 or less).
float AchievementFloatProgress(const PrimaryAchivementDesign& _ach);
// The selected character is one of the achievement characters.
bool IsSelectedChInAch();
// An achievement character was unlocked and its group not looked at since (the manager keeps it
// for the run only).
bool HasUnlockedAch();
