/*
 * Reads the state from the player controller on every call, caching nothing.
 */
#include "player/PlayState.h"

#include "player/PlayerController.h"

PlayerState PlayState::Current() {
    const PlayerController* controller = PlayerController::Instance();
    return controller ? controller->state : PlayerState::WaitingToStart;
}
