/*
 * Hands one key press to the debug tool of the page in view, chosen by the page's dynamic type. A
 * missing manager or page gives a null pointer, which fails both casts, so nothing happens.
 */
#include "debug/DebugPanelKey.h"

#include <SDL_keycode.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/UIManager.h"
#include "ui/pages/InGamePage.h"
#include "ui/pages/MainPage.h"

void DebugPanelKey::Update() {
    if (!eq::Input::GetKeyDown(SDLK_F1)) return;
    UIManager* ui = UIManager::Instance();
    MenuPage* page = ui ? ui->currentPage.get() : nullptr;
    if (auto* main = dynamic_cast<MainPage*>(page)) {
        main->OnDebugButton();
    } else if (auto* inGame = dynamic_cast<InGamePage*>(page); inGame && inGame->ingameDebugPanel) {
        eq::GameObject& readout = *inGame->ingameDebugPanel;
        readout.SetActive(!readout.activeSelf());
    }
}
