#include "ui/pages/InGamePage.h"

#include "design/GameSettings.h"
#include "engine/core/Time.h"
#include "ui/pages/PageHelpers.h"

void InGamePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().InGamePageTabIndex(), 0);
    SetActiveIfSet(ingameDebugPanel, DesignData::Settings().showDebug);
    MenuPage::OpenPage();
}

void InGamePage::OnPauseGame() {
    SetActiveIfSet(pauseContainer, true);
    eq::Time::SetTimeScale(0);
}

void InGamePage::OnResumeGame() {
    SetActiveIfSet(pauseContainer, false);
    eq::Time::SetTimeScale(DesignData::Settings().gameSpeed);
}

void InGamePage::OnApplicationPause(bool paused) {
    if (paused && gameObject()->activeInHierarchy()) OnPauseGame();
}
