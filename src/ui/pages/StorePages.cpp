#include "ui/pages/StorePages.h"

#include "core/ActionsController.h"
#include "ui/pages/PageHelpers.h"

void PrimaryStorePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().StorePageTabIndex(), 0);
    MenuPage::OpenPage();
}

void PrimaryStorePage::ClosePage() {
    ActionsController::Instance()->gameplayEvents().SendOnRecreateCharacter();
    MenuPage::ClosePage();
}

void PrimaryStorePage::OnCloseButton() {
    UIManager::Open(&UIManager::mainPage);
}

void SecondaryStorePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().SecondaryStorePageTabIndex(), 0);
    MenuPage::OpenPage();
}

void SecondaryStorePage::OnCloseButton() {
    UIManager::Open(&UIManager::mainPage);
}
