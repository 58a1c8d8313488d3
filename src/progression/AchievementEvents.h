#pragma once
#include "core/ActionsController.h"

// The two hubs the achievements listen to.
inline GameStateEvents& AchStateEvents() {
    return ActionsController::Instance()->gameStateEvents();
}
inline GamePlayEvents& AchPlayEvents() {
    return ActionsController::Instance()->gameplayEvents();
}
