#pragma once
#include "ui/MenuPage.h"
#include "ui/pages/PrimaryStorePage.h"

// The pole store.
class SecondaryStorePage : public MenuPage {
public:
    void OpenPage() override;
    void OnCloseButton();
};
