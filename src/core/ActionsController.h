#pragma once
#include "core/GamePlayEvents.h"
#include "core/GameStateEvents.h"

// Holds the two event hubs through which the game's parts talk. Created on first use and never
// destroyed, so a subscription lasts exactly as long as its subscriber keeps it.
class ActionsController {
public:
    static ActionsController* Instance();

    GameStateEvents& gameStateEvents() { return gameStateEvents_; }
    GamePlayEvents& gameplayEvents() { return gameplayEvents_; }

private:
    ActionsController() = default;

    GameStateEvents gameStateEvents_;
    GamePlayEvents gameplayEvents_;
};
