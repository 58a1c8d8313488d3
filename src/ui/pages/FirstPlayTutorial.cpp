/*
 * Switches the tutorial objects on and off in one of two modes, chosen by duringPlay. Without it,
 * OnEnable picks between firstPlay and regular from the saved level index. With it, Awake
 * subscribes to level and touch events whose handlers set running_ and held_, and Update watches
 * the time scale for frozen_. Each of these changes ends in ShowHints, which works out both hints
 * from the three flags.
 */
#include "ui/pages/FirstPlayTutorial.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "engine/core/Time.h"
#include "helpers/EventLink.h"
#include "ui/pages/PageHelpers.h"

bool FirstPlayTutorial::IsFirstPlay() {
    return SavedData::Instance()->CurrentLevelIndex() == 0;
}

void FirstPlayTutorial::Awake() {
    // The play hints follow the level whether or not anything else is shown, so they listen for
    // their whole life.
    if (duringPlay) Subscribe(true);
}

// Goes by subscribed_ and not duringPlay, so it removes exactly what Awake added.
void FirstPlayTutorial::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

void FirstPlayTutorial::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelStart, this, &FirstPlayTutorial::OnLevelStart, _subscribe);
    // Win, death and load share one handler: after any of them no run is going on, so both hints
    // go.
    LinkEvent(state.onLevelWin, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(state.onLevelDie, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(state.onLevelLoad, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(play.onTap, this, &FirstPlayTutorial::OnTap, _subscribe);
    LinkEvent(play.onRelease, this, &FirstPlayTutorial::OnRelease, _subscribe);
    subscribed_ = _subscribe;
}

void FirstPlayTutorial::OnEnable() {
    if (duringPlay) {
        held_ = false;
        return ShowHints();
    }
    const bool first = IsFirstPlay();
    SetActiveIfSet(firstPlay, first);
    SetActiveIfSet(regular, !first);
}

// The freeze is polled from the time scale, and the hints are touched only in the frame where it
// reaches or leaves zero.
void FirstPlayTutorial::Update() {
    const bool frozen = eq::Time::timeScale() == 0;
    if (!duringPlay || frozen == frozen_) return;
    frozen_ = frozen;
    ShowHints();
}

void FirstPlayTutorial::OnLevelStart() {
    // On later levels this stays false, which keeps the hints hidden although the events still
    // arrive.
    running_ = IsFirstPlay();
    held_ = false;
    ShowHints();
}

void FirstPlayTutorial::OnLevelEnd() {
    running_ = false;
    held_ = false;
    ShowHints();
}

void FirstPlayTutorial::OnTap() {
    held_ = true;
    ShowHints();
}

void FirstPlayTutorial::OnRelease() {
    held_ = false;
    ShowHints();
}

// At most one hint is on: a running, unfrozen level with the finger down shows releaseHint only,
// and a frozen one shows neither.
void FirstPlayTutorial::ShowHints() {
    const bool shown = running_ && !frozen_;
    SetActiveIfSet(holdHint, shown && !held_);
    SetActiveIfSet(releaseHint, shown && held_);
}
