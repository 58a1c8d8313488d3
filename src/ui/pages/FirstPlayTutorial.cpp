#include "ui/pages/FirstPlayTutorial.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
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

void FirstPlayTutorial::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

void FirstPlayTutorial::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelStart, this, &FirstPlayTutorial::OnLevelStart, _subscribe);
    LinkEvent(state.onLevelWin, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(state.onLevelDie, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(state.onLevelLoad, this, &FirstPlayTutorial::OnLevelEnd, _subscribe);
    LinkEvent(play.onTap, this, &FirstPlayTutorial::OnTap, _subscribe);
    LinkEvent(play.onRelease, this, &FirstPlayTutorial::OnRelease, _subscribe);
    subscribed_ = _subscribe;
}

void FirstPlayTutorial::OnEnable() {
    if (duringPlay) return ShowHints(running_, false);
    const bool first = IsFirstPlay();
    SetActiveIfSet(firstPlay, first);
    SetActiveIfSet(regular, !first);
}

void FirstPlayTutorial::OnLevelStart() {
    running_ = IsFirstPlay();
    ShowHints(running_, false);
}

void FirstPlayTutorial::OnLevelEnd() {
    running_ = false;
    ShowHints(false, false);
}

void FirstPlayTutorial::OnTap() {
    if (running_) ShowHints(true, true);
}

void FirstPlayTutorial::OnRelease() {
    if (running_) ShowHints(true, false);
}

void FirstPlayTutorial::ShowHints(bool _running, bool _held) {
    SetActiveIfSet(holdHint, _running && !_held);
    SetActiveIfSet(releaseHint, _running && _held);
}
