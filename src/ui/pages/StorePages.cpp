/*
 * Sets the secondary store's tab before the base page opens, and closes to the main page.
 */
#include "ui/pages/StorePages.h"

#include "core/ActionsController.h"
#include "ui/pages/PageHelpers.h"

void SecondaryStorePage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().SecondaryStorePageTabIndex(), 0);
    MenuPage::OpenPage();
}

void SecondaryStorePage::OnCloseButton() {
    UIManager::Open(&UIManager::mainPage);
}
