#include "debug/InGameDebugPanel.h"

#include <cmath>
#include <cstdio>

#include "core/ActionsController.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "helpers/DecimalText.h"
#include "player/CharacterForwardBase.h"
#include "player/PlayerController.h"

namespace {
void SetText(const eq::Ref<eq::ui::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

std::string InGameDebugPanel::TimeText(float _seconds) {
    const long whole = std::lround(_seconds);
    return "Level Time: " + std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
}

std::string InGameDebugPanel::GravityText(const glm::vec3& _gravity) {
    char text[96];
    std::snprintf(text, sizeof text, "Gravity: (%.1f, %.1f, %.1f)", static_cast<double>(_gravity.x),
                  static_cast<double>(_gravity.y), static_cast<double>(_gravity.z));
    return text;
}

void InGameDebugPanel::OnEnable() {
    levelTime = 0;
    SetText(time, TimeText(levelTime));
}

void InGameDebugPanel::Update() {
    levelTime += eq::Time::deltaTime();
    SetText(time, TimeText(levelTime));
    if (const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene())) SetText(gravity, GravityText(world->gravity()));
    if (const CohortDesign* cohort = DesignData::LoadedCohort())
        SetText(moveSensitivity, "Move Sens: " + DecimalText(cohort->mechanics.movementInfo.moveSensitivity));
    const PlayerController* player = PlayerController::Instance();
    const CharacterForwardBase* forward = player ? player->chForwardMovement.get() : nullptr;
    SetText(levelSpeed, "Speed: " + DecimalText(forward ? forward->CharacterSpeed : 0.0f));
}

void InGameDebugPanel::OnHide() {
    gameObject()->SetActive(false);
}

void InGameDebugPanel::OnLevelRestart() {
    const GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
    if (events.onDebugRestart.Count() > 0) events.SendOnDebugRestart();
}

void InGameDebugPanel::OnLevelWin() {
    const GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
    if (events.onLevelWin.Count() > 0) events.SendOnLevelWin();
}
