#pragma once
#include <string>

#include "engine/core/Event.h"

// The course of a level and of the configuration: load, start, die, win, cohort changes.
// Subscribers add (this, &Class::Handler) and remove the same pair when they go away.
class GameStateEvents {
public:
    eq::Event<> onDebugRestart;
    eq::Event<> onLevelLoad;
    eq::Event<> onLevelStart;
    eq::Event<> onLevelDie;
    eq::Event<> onLevelWin;
    eq::Event<> onContinueGame;
    eq::Event<const std::string&> onCohortChanged;
    eq::Event<> onCohortLoaded;

    void SendOnDebugRestart() const { onDebugRestart.Send(); }
    void SendOnLevelLoad() const { onLevelLoad.Send(); }
    void SendOnLevelStart() const { onLevelStart.Send(); }
    void SendOnLevelDie() const { onLevelDie.Send(); }
    void SendOnLevelWin() const { onLevelWin.Send(); }
    // Named without "Send" for historical reasons; it sends onContinueGame like the others.
    void OnContinueGame() const { onContinueGame.Send(); }
    void SendOnCohortChanged(const std::string& _cohortName) const { onCohortChanged.Send(_cohortName); }
    void SendOnCohortLoaded() const { onCohortLoaded.Send(); }
};
