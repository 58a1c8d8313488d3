#pragma once
#include <string>

#include "core/GameFlow.h"
#include "engine/core/Ref.h"
#include "helpers/SingletonBehaviour.h"

class AchievementManager;
class LevelManager;
class AudioManager;
class VibrationManager;
struct EnvironmentDesign;

// Starts the game and moves it between the menu, play, win and death: applies the engine-wide
// settings, loads the cohort, opens the first page, starts levels and opens the end pages after
// the cohort's delays. Also the entry points of the debug panel.
class GameManager : public SingletonBehaviour<GameManager>, public IGameFlow {
public:
    eq::Ref<LevelManager> levelManager;
    eq::Ref<AudioManager> audioManager;
    eq::Ref<VibrationManager> vibration;
    // Added at start-up, once the cohort is loaded.
    eq::Ref<AchievementManager> achManager;

    EnvironmentDesign* loadedEnvironmentSkin() const;

    void LoadLevel() override;
    void StartLevel() override;
    void LoadAndStartLevel();
    void UpdateGravity();
    void PlayVibrationWithRandomDelay();
    void PlayVibration();

    // Debug panel.
    void ResetProgression();
    void SetLevelProgression(int _level);
    void SetCohortId(const std::string& _cohortId);
    void ChangeEnvironmentSkin(const std::string& _envSkinName);
    void SetSoundIndex(int _soundIndex);

    void AfterLevelDieDelay();
    void AfterLevelWinDelay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void SetGameSettings();
    void LoadLevelAndOpenMainPage();
    void OnLevelDie();
    void OnLevelWin();
    void OnCohortLoaded();
    void OnDebugRestart();
    void Subscribe(bool subscribe);

    bool registered_ = false;
};
