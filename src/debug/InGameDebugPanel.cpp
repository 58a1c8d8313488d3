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
// One line of the readout, formatted on the stack: the texts change every frame for the whole of play,
// so once its labels have grown to their lines the readout allocates nothing.
struct Line {
    char text[64];
};

Line TimeLine(float _seconds) {
    const long whole = std::lround(_seconds);
    Line line;
    std::snprintf(line.text, sizeof line.text, "Level Time: %ld:%ld", whole / 60, whole % 60);
    return line;
}

Line GravityLine(const glm::vec3& _gravity) {
    Line line;
    std::snprintf(line.text, sizeof line.text, "Gravity: (%.1f, %.1f, %.1f)", static_cast<double>(_gravity.x),
                  static_cast<double>(_gravity.y), static_cast<double>(_gravity.z));
    return line;
}

// A label and a number in its shortest text (short enough to stay inside the string's own buffer).
Line DecimalLine(const char* _label, float _value) {
    Line line;
    std::snprintf(line.text, sizeof line.text, "%s%s", _label, DecimalText(_value).c_str());
    return line;
}

void Show(const eq::Ref<eq::ui::Text>& label, const Line& line) {
    if (!label || label->text == line.text) return;
    // Room for the longest line at once, so a line that grows in play does not reallocate.
    if (label->text.capacity() < sizeof line.text) label->text.reserve(sizeof line.text);
    label->text.assign(line.text);
}
}  // namespace

std::string InGameDebugPanel::TimeText(float _seconds) {
    return TimeLine(_seconds).text;
}

std::string InGameDebugPanel::GravityText(const glm::vec3& _gravity) {
    return GravityLine(_gravity).text;
}

void InGameDebugPanel::OnEnable() {
    levelTime = 0;
    Show(time, TimeLine(levelTime));
}

void InGameDebugPanel::Update() {
    levelTime += eq::Time::deltaTime();
    Show(time, TimeLine(levelTime));
    if (const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene())) Show(gravity, GravityLine(world->gravity()));
    if (const CohortDesign* cohort = DesignData::LoadedCohort())
        Show(moveSensitivity, DecimalLine("Move Sens: ", cohort->mechanics.movementInfo.moveSensitivity));
    const PlayerController* player = PlayerController::Instance();
    const CharacterForwardBase* forward = player ? player->chForwardMovement.get() : nullptr;
    Show(levelSpeed, DecimalLine("Speed: ", forward ? forward->CharacterSpeed : 0.0f));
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
