#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "design/CameraDesign.h"
#include "engine/core/Ref.h"
#include "helpers/PopupPool.h"
#include "helpers/SingletonBehaviour.h"
#include "interactables/ScoringSystem.h"
#include "player/PlayState.h"

namespace eq {
class Light;
class Transform;
}  // namespace eq
class CameraManager;
class CharacterBase;
class CharacterForwardBase;
class Layer;

// The player's side of a level: the play state, a fresh character in its container for every loaded
// level, the environment skin's light, and the game events passed on to scoring and the cameras.
class PlayerController : public SingletonBehaviour<PlayerController> {
public:
    PlayerState state = PlayerState::WaitingToStart;
    eq::Ref<CameraManager> cameraManager;
    ScoringSystem scoring;
    eq::Ref<CharacterBase> character;
    eq::Ref<eq::Light> dirLight;
    eq::Ref<CharacterForwardBase> chForwardMovement;

    Layer* TouchingLayer() const;
    // Metres run in the horizontal plane since the cohort's start position.
    float DistanceTraveled() const;
    float PlayerSpeed() const;
    float CameraFov() const;
    float CameraOrigFov() const;
    eq::Transform* CameraTransform() const;
    glm::vec2 MousePosition() const;
    float GetPlayerDistance(const glm::vec3& _otherPosition) const;

    void CreateCharacter();
    void SetLightSettings();
    void RecalculateFov();
    void DebugHideCharacter();
    void DebugChangeCameraColor();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoad();
    void OnLevelStart();
    void OnLevelDie();
    void OnLevelWin();
    void OnDebugRestart();
    void OnCohortLoaded();
    void OnPlayerScore(int _scoreToGive);
    void OnPlayerHitCoin(eq::Transform* _coinTransform, bool _playUIAnim, bool _isAttached);
    void OnFeverActivate(bool _activate);
    void OnCameraAdjustTrigger(const CameraIncrementAnim& _adjustInfo);
    void OnEnableBlur(bool _enable);
    void Subscribe(bool _subscribe);
    void ShowScoreText(int _scoreToGive);
    // The cohort's camera shake switches, or null without a camera design.
    const CameraShakeSettings* ShakeSettings() const;

    bool subscribed_ = false;
    // The world's score texts, made ahead with the character and used again.
    PopupPool scoreTexts_;
};
