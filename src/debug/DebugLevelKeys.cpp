/*
 * Turns two keys into the level's win and die events while a level runs. The events it sends come
 * back through its own links and clear the flag, so another press does nothing until the next
 * start.
 */
#include "debug/DebugLevelKeys.h"

#include <SDL_keycode.h>

#include "core/ActionsController.h"
#include "engine/input/Input.h"
#include "helpers/EventLink.h"

void DebugLevelKeys::Awake() {
    Subscribe(true);
}
void DebugLevelKeys::OnDestroy() {
    Subscribe(false);
}

// Links and unlinks with one list, so that OnDestroy undoes exactly what Awake did.
void DebugLevelKeys::Subscribe(bool subscribe) {
    GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
    LinkEvent(events.onLevelStart, this, &DebugLevelKeys::OnLevelStart, subscribe);
    LinkEvent(events.onLevelWin, this, &DebugLevelKeys::OnLevelEnd, subscribe);
    LinkEvent(events.onLevelDie, this, &DebugLevelKeys::OnLevelEnd, subscribe);
}

void DebugLevelKeys::Update() {
    if (!levelRunning_) return;
    const GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
    if (eq::Input::GetKeyDown(SDLK_w))
        events.SendOnLevelWin();
    else if (eq::Input::GetKeyDown(SDLK_d))
        events.SendOnLevelDie();
}
