/*
 * Listens to the game's level events and passes level starts and ends on to the SDK. A flag pairs
 * them: a start with a known level number sets it, and the first win or death after that clears it
 * and reports the end. The score comes from a callback shared by the whole process, asked at the
 * moment of the report.
 */
#include "analytics/KelpAnalytics.h"

#include <utility>

#include "core/ActionsController.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "helpers/EventLink.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"

namespace {
// A static inside the function is built on first use, so setting the source does not depend on the
// order in which globals are initialised.
std::function<int()>& ScoreSource() {
    static std::function<int()> source;
    return source;
}

// The display number of the loaded level as text; empty without a loaded level, which is a scene
// error while a level runs.
std::string LevelNumber() {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager || !manager->loadedLevelInfo) {
        eq::Log::Error("KelpAnalytics: no loaded level to report");
        return {};
    }
    return std::to_string(manager->loadedLevelInfo->displayIndex());
}
}  // namespace

void KelpAnalytics::SetScoreSource(std::function<int()> _source) {
    ScoreSource() = std::move(_source);
}

int KelpAnalytics::GetGameCount() {
    return eq::PlayerPrefs::GetInt(GameCountPrefKey, 0);
}

void KelpAnalytics::SendCustomEvent(const std::string&, const EventParameters&) {}

void KelpAnalytics::TrackCustomEvent(const std::string&, std::optional<EventParameters> _params) {
    EventParameters properties = _params ? std::move(*_params) : EventParameters{};
    properties["game_count"] = GetGameCount();
}

void KelpAnalytics::Awake() {
    Subscribe(true);
}
void KelpAnalytics::OnDestroy() {
    Subscribe(false);
}

// One list serves both linking and unlinking, so an event added here is also released in
// OnDestroy.
void KelpAnalytics::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelStart, this, &KelpAnalytics::OnLevelStart, _subscribe);
    LinkEvent(state.onLevelWin, this, &KelpAnalytics::OnLevelWin, _subscribe);
    LinkEvent(state.onLevelDie, this, &KelpAnalytics::OnLevelDie, _subscribe);
    LinkEvent(play.onPageButtonPressed, this, &KelpAnalytics::OnButtonPressed, _subscribe);
    LinkEvent(state.onCohortChanged, this, &KelpAnalytics::OnCohortChanged, _subscribe);
}

void KelpAnalytics::OnLevelStart() {
    const std::string level = LevelNumber();
    // Without a level number the start goes unreported, and the flag stays false so that its end
    // is dropped too.
    levelInPlay_ = !level.empty();
    if (levelInPlay_) eq::Plumkit::OnGameStarted(level);
}

void KelpAnalytics::OnLevelWin() {
    ReportFinish(true);
}
void KelpAnalytics::OnLevelDie() {
    ReportFinish(false);
}

void KelpAnalytics::ReportFinish(bool _levelComplete) {
    if (!levelInPlay_) return;
    // Cleared before the report: a win followed by a death sends one finish, the win.
    levelInPlay_ = false;
    // The scoring keeps the score through the end of a level, so the order of the handlers does not
    // matter.
    const int score = ScoreSource() ? ScoreSource()() : 0;
    eq::Plumkit::OnGameFinished(_levelComplete, static_cast<float>(score), LevelNumber());
}

void KelpAnalytics::OnButtonPressed(const std::string& _buttonName) {
    SendCustomEvent("ButtonPressed", {{"ButtonName", _buttonName}});
}

void KelpAnalytics::OnCohortChanged(const std::string& _cohort) {
    SendCustomEvent("CohortChanged", {{"CohortName", _cohort}});
}
