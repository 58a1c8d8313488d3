/*
 * Polls touches on each update and turns the first moment of a lone finger outside the UI into a
 * gameplay tap event.
 */
#include "debug/StandInTapInput.h"

#include "core/ActionsController.h"
#include "engine/input/Input.h"

void StandInTapInput::Update() {
    if (eq::Input::touchCount() != 1) return;
    const eq::Touch& touch = eq::Input::GetTouch(0);
    if (touch.phase != eq::TouchPhase::Began || eq::Input::IsPointerOverUI(touch.fingerId)) return;
    ActionsController::Instance()->gameplayEvents().SendOnTap();
}
