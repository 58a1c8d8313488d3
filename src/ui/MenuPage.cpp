/*
 * Switches pages through UIManager's currentPage and shows one child of each container. ShowChild
 * only activates; ClosePage hides the tabs and tutorials again.
 */
#include "ui/MenuPage.h"

#include "engine/core/GameObject.h"
#include "ui/UIManager.h"

namespace {
void HideChildren(const eq::Ref<eq::Transform>& container) {
    if (!container) return;
    for (eq::Transform* child : container->children()) child->gameObject()->SetActive(false);
}

void ShowChild(const eq::Ref<eq::Transform>& container, int index) {
    if (!container || container->childCount() == 0) return;
    // With 3 children, 5 and -1 both become 0, which exists because an empty container has already
    // returned.
    const int shown = index >= 0 && index < container->childCount() ? index : 0;
    container->GetChild(shown)->gameObject()->SetActive(true);
}
}  // namespace

void MenuPage::OpenPage() {
    UIManager* ui = UIManager::Instance();
    // Closing comes first, so a page reopened while current leaves its events before registering
    // again.
    if (ui && ui->currentPage) ui->currentPage->ClosePage();
    if (ui) ui->currentPage = this;
    RegisterEvents();
    gameObject()->SetActive(true);
}

void MenuPage::ClosePage() {
    // Can run again on a closed page, as currentPage is not cleared here, so overrides must accept
    // having nothing registered.
    UnregisterEvents();
    HideChildren(pageTabsContainer);
    HideChildren(pageTutorialContainers);
    gameObject()->SetActive(false);
}

void MenuPage::SetTabsAndTutorial(int pageTabIndex, int pageTutorialIndex) {
    ShowChild(pageTabsContainer, pageTabIndex);
    ShowChild(pageTutorialContainers, pageTutorialIndex);
}
