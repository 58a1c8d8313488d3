/*
 * Drives the game from start-up through play to the win and game-over pages. Awake claims the
 * single instance, collects the components it works with and subscribes; Start applies the
 * settings, loads the saved cohort and opens the main page. From then on state events lead: a win
 * or a death opens its page after the cohort's delay and flushes the prefs. Several debug entry
 * points change the saved data, the cohort or the skin and then load the level again.
 */
#include "flow/GameManager.h"

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "core/SavedData.h"
#include "core/TickClock.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "feedback/AudioManager.h"
#include "helpers/EventLink.h"
#include "helpers/TransitionHelper.h"
#include "feedback/VibrationManager.h"
#include "level/LevelManager.h"
#include "progression/AchievementManager.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

void GameManager::Awake() {
    // A duplicate returns with registered_ still false, so its OnDestroy neither unsubscribes nor
    // clears the current flow, which belongs to the first manager.
    if (!ClaimInstance(Duplicate::RemoveObjectQuietly)) return;
    IGameFlow::SetCurrent(this);
    // Fetched before Subscribe, which passes the call on to the vibration manager and would skip
    // it while the reference is empty.
    levelManager = GetComponent<LevelManager>();
    vibration = GetComponent<VibrationManager>();
    audioManager = gameObject()->GetComponentInChildren<AudioManager>(true);
    Subscribe(true);
    registered_ = true;
}

void GameManager::Start() {
    SetGameSettings();
    // The cohort comes first: the pages read it as they open.
    DesignData::CohortSettings().LoadCohort(SavedData::Instance()->CohortName());
    if (!achManager) achManager = gameObject()->AddComponent<AchievementManager>();
    TransitionHelper::Instance()->Prepare();
    UIManager::Open(&UIManager::mainPage);
}

void GameManager::OnDestroy() {
    if (!registered_) return;
    Subscribe(false);
    IGameFlow::SetCurrent(nullptr);
}

void GameManager::Subscribe(bool subscribe) {
    GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
    LinkEvent(events.onLevelDie, this, &GameManager::OnLevelDie, subscribe);
    LinkEvent(events.onLevelWin, this, &GameManager::OnLevelWin, subscribe);
    // Subscribing happens in Awake, ahead of the cohort load in Start, so the first cohort's event
    // already finds this handler and sets the gravity.
    LinkEvent(events.onCohortLoaded, this, &GameManager::OnCohortLoaded, subscribe);
    LinkEvent(events.onDebugRestart, this, &GameManager::OnDebugRestart, subscribe);
    // Without a vibration manager the links above still stand; only the haptics are left out.
    if (!vibration) return;
    if (subscribe)
        vibration->RegisterEvents();
    else
        vibration->UnregisterEvents();
}

void GameManager::SetGameSettings() {
    const GameSettings& settings = DesignData::Settings();
    eq::Log::SetEnabled(settings.showDebug);
    eq::Time::SetTimeScale(settings.gameSpeed);
    eq::Application::SetVSync(false);
    eq::Application::SetTargetFrameRate(60);
    eq::Input::SetMultiTouchEnabled(false);
}

EnvironmentDesign* GameManager::loadedEnvironmentSkin() const {
    return levelManager ? levelManager->loadedEnvironmentSkin() : nullptr;
}

void GameManager::LoadLevel() {
    if (levelManager) levelManager->LoadLevel(false);
}

void GameManager::StartLevel() {
    // The level is started and the page opened before the event goes out, so its listeners find
    // both done.
    if (levelManager) levelManager->StartLevel();
    UIManager::Open(&UIManager::ingamePage);
    ActionsController::Instance()->gameStateEvents().SendOnLevelStart();
}

// Unlike StartLevel, this neither opens the in-game page nor sends the level-start event; a caller
// that needs those must use LoadLevel and then StartLevel.
void GameManager::LoadAndStartLevel() {
    LoadLevel();
    if (levelManager) levelManager->StartLevel();
}

void GameManager::UpdateGravity() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene());
    // Gravity stays as it is until both a cohort and a physics world exist.
    if (cohort && world) world->SetGravity(cohort->gameplay.gravity);
}

void GameManager::PlayVibrationWithRandomDelay() {
    Invoke([this] { PlayVibration(); }, eq::Random::Range(0.0f, 0.5f));
}

void GameManager::PlayVibration() {
    if (vibration) vibration->VibrateAfterDelay();
}

// Shared last step of the debug setters. They change the saved data or the cohort first, so that
// the load here works from the new values.
void GameManager::LoadLevelAndOpenMainPage() {
    LoadLevel();
    UIManager::Open(&UIManager::mainPage);
}

void GameManager::ResetProgression() {
    eq::PlayerPrefs::DeleteAll();
    // Without this the saved data would keep its values and write them back at the next change.
    SavedData::Instance()->Reload();
    LoadLevelAndOpenMainPage();
}

void GameManager::SetLevelProgression(int _level) {
    SavedData::Instance()->SetCurrentLevelIndex(_level);
    LoadLevelAndOpenMainPage();
}

void GameManager::SetCohortId(const std::string& _cohortId) {
    DesignData::CohortSettings().LoadCohort(_cohortId);
    LoadLevelAndOpenMainPage();
}

void GameManager::ChangeEnvironmentSkin(const std::string& _envSkinName) {
    if (!levelManager) return;
    // The skin has to be set before the load that is to show it.
    levelManager->SetDebugSkin(_envSkinName);
    levelManager->LoadLevel(true);
}

void GameManager::SetSoundIndex(int _soundIndex) {
    if (audioManager) audioManager->DebugChangeSounds(_soundIndex);
}

void GameManager::AfterLevelDieDelay() {
    UIManager::Open(&UIManager::gameoverPage);
}
void GameManager::AfterLevelWinDelay() {
    UIManager::Open(&UIManager::levelwinPage);
}

void GameManager::OnLevelDie() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    // A delay of 1.5 opens the page 1.5 seconds after the death; with no cohort loaded the delay
    // is 0.
    Invoke([this] { AfterLevelDieDelay(); }, cohort ? cohort->finish.gameoverPageDelay : 0);
    // Deferred past the other listeners, so the level's score and coins are synced with it.
    Invoke([] { eq::PlayerPrefs::Flush(); }, 0);
}

void GameManager::OnLevelWin() {
    // The level manager handles the win before the page is queued.
    if (levelManager) levelManager->OnLevelWin();
    const CohortDesign* cohort = DesignData::LoadedCohort();
    Invoke([this] { AfterLevelWinDelay(); }, cohort ? cohort->finish.winPageDelay : 0);
    Invoke([] { eq::PlayerPrefs::Flush(); }, 0);
}

void GameManager::OnCohortLoaded() {
    UpdateGravity();
}

void GameManager::OnDebugRestart() {
    // A restart is played as a death, so the death listeners do their work. This manager's own
    // OnLevelDie is among them and queues the game-over page, which is why CancelInvoke must
    // follow the send: in the other order that page would open later on top of the main page.
    ActionsController::Instance()->gameStateEvents().SendOnLevelDie();
    CancelInvoke();
    UIManager::Open(&UIManager::mainPage);
}

void GameManager::OnApplicationPause(bool paused) {
    SavedData& saved = *SavedData::Instance();
    // The pause time is left alone while the idle-coins level is negative or DidOfflineStarted
    // holds. It is set ahead of the flush below, so that it is written out with it.
    if (paused && saved.IdleCoinsLevel() >= 0 && !saved.DidOfflineStarted())
        saved.SetLastPause(TickClock::Now());
    // The process may not come back from the background.
    if (paused) eq::PlayerPrefs::Flush();
}
