/*
 * Reads the single touch per frame for tap and release, and per physics step for holds, with
 * _hasInput linking the two.
 */
#include "player/InputChecker.h"

#include "core/ActionsController.h"
#include "engine/input/Input.h"

void InputChecker::Update() {
    if (!Listening() || eq::Input::touchCount() != 1) return;
    const eq::Touch& touch = eq::Input::GetTouch(0);
    // Leaving before the phase is read keeps a touch that begins over the UI from setting
    // _hasInput, so it sends no holds even after sliding onto the game.
    if (eq::Input::IsPointerOverUI(touch.fingerId)) return;
    const GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    if (touch.phase == eq::TouchPhase::Began) {
        _hasInput = true;
        events.SendOnTap();
    } else if (touch.phase == eq::TouchPhase::Ended) {
        _hasInput = false;
        events.SendOnRelease();
    }
    // A cancelled touch leaves _hasInput set: the holds stop with the touch, the next one taps anew.
}

void InputChecker::FixedUpdate() {
    if (!_hasInput || !Listening() || eq::Input::touchCount() != 1) return;
    const eq::TouchPhase phase = eq::Input::GetTouch(0).phase;
    if (phase == eq::TouchPhase::Moved || phase == eq::TouchPhase::Stationary)
        ActionsController::Instance()->gameplayEvents().SendOnHold();
}
