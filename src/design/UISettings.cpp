/*
 * Takes six fields from the remote configuration; the other tab indexes, the popup threshold and
 * the balloon fields keep their local values.
 */
#include "design/UISettings.h"

void UISettings::ReplaceRemoteSettings(const UISettings& remoteConfig) {
    enablePrimaryStore = remoteConfig.enablePrimaryStore;
    levelWinPageTabIndex = remoteConfig.levelWinPageTabIndex;
    levelWinShowContinueButtonDelay = remoteConfig.levelWinShowContinueButtonDelay;
    SkinProgressionSteps = remoteConfig.SkinProgressionSteps;
    enableSecondaryAchievementStore = remoteConfig.enableSecondaryAchievementStore;
    enablePrimaryAchievementStore = remoteConfig.enablePrimaryAchievementStore;
}
