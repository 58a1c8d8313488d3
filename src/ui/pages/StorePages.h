#pragma once
#include "ui/MenuPage.h"

// The character store. Closing it lets the player's character take the look chosen there.
class PrimaryStorePage : public MenuPage {
public:
    void OpenPage() override;
    void ClosePage() override;
    void OnCloseButton();
};

// The pole store.
class SecondaryStorePage : public MenuPage {
public:
    void OpenPage() override;
    void OnCloseButton();
};
