/*
 * Runs the player's side of a level from events. Loading a level resets the play state, builds a
 * container with a character and a movement component in it, and applies the environment's light;
 * start, death and win then move the state on. Score, coin and fever events go to scoring, the
 * floating texts or the camera shake. The camera rides inside the container, so rebuilding the
 * character has to take it out first. Camera, light, character and design data may each be absent,
 * and the methods check for that before using them.
 */
#include "player/PlayerController.h"

#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "core/ActionsController.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/EnvironmentSettings.h"
#include "design/ReferencesSettings.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "helpers/EventLink.h"
#include "interactables/PlayerSide.h"
#include "level/LevelManager.h"
#include "level/SkinableObject.h"
#include "player/Character.h"
#include "player/CharacterForwardMovement.h"
#include "player/CharacterSplineMovement.h"
#include "player/IScoreText.h"

namespace {
// World score texts made ahead: each lasts about a second, and gates come seconds apart.
constexpr int kScoreTextsAhead = 3;
}  // namespace

void PlayerController::Awake() {
    // A duplicate leaves here with subscribed_ still false, so its OnDestroy neither unlinks
    // events nor unbinds PlayerSide from the controller in use.
    if (!ClaimInstance(Duplicate::RemoveObjectQuietly)) return;
    Subscribe(true);
    subscribed_ = true;
    cameraManager = gameObject()->GetComponentInChildren<CameraManager>(true);
    dirLight = gameObject()->GetComponentInChildren<eq::Light>(true);
    scoring = ScoringSystem{};
    // PlayerSide receives this object through the lambda and a pointer to its scoring, so
    // OnDestroy has to unbind it before the controller goes away.
    PlayerSide::Bind([this] { return state == PlayerState::Playing; }, &scoring);
}

void PlayerController::OnDestroy() {
    if (!subscribed_) return;
    Subscribe(false);
    PlayerSide::Unbind();
}

void PlayerController::Subscribe(bool _subscribe) {
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    LinkEvent(play.onPlayerScore, this, &PlayerController::OnPlayerScore, _subscribe);
    LinkEvent(play.onPlayerHitCoin, this, &PlayerController::OnPlayerHitCoin, _subscribe);
    LinkEvent(play.onFeverActivate, this, &PlayerController::OnFeverActivate, _subscribe);
    LinkEvent(play.onEnableBlur, this, &PlayerController::OnEnableBlur, _subscribe);
    LinkEvent(play.onCameraAdjust, this, &PlayerController::OnCameraAdjustTrigger, _subscribe);
    LinkEvent(play.onRecreateCharacter, this, &PlayerController::CreateCharacter, _subscribe);
    LinkEvent(state.onLevelLoad, this, &PlayerController::OnLevelLoad, _subscribe);
    LinkEvent(state.onLevelStart, this, &PlayerController::OnLevelStart, _subscribe);
    LinkEvent(state.onLevelDie, this, &PlayerController::OnLevelDie, _subscribe);
    LinkEvent(state.onLevelWin, this, &PlayerController::OnLevelWin, _subscribe);
    LinkEvent(state.onCohortLoaded, this, &PlayerController::OnCohortLoaded, _subscribe);
    LinkEvent(state.onDebugRestart, this, &PlayerController::OnDebugRestart, _subscribe);
}

Layer* PlayerController::TouchingLayer() const {
    return character ? character->TouchingLayer() : nullptr;
}

float PlayerController::DistanceTraveled() const {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!character || !cohort) return 0;
    const glm::vec3 start = cohort->gameplay.playerStartPosition;
    const glm::vec3 at = character->transform()->position();
    // This is the straight line from the start, not the length of the route: 30 forward and then
    // 40 after a right corner gives 50, not 70. Height is left out, so jumps don't count.
    return std::hypot(at.x - start.x, at.z - start.z);
}

float PlayerController::PlayerSpeed() const {
    return chForwardMovement ? chForwardMovement->CharacterSpeed : 0;
}

float PlayerController::CameraFov() const {
    return cameraManager ? cameraManager->FOV() : 0;
}

float PlayerController::CameraOrigFov() const {
    return cameraManager ? cameraManager->OrigFov() : 0;
}

eq::Transform* PlayerController::CameraTransform() const {
    return cameraManager ? cameraManager->transform() : nullptr;
}

glm::vec2 PlayerController::MousePosition() const {
    return cameraManager ? cameraManager->ScreenToWorldMousePosition() : glm::vec2(0);
}

float PlayerController::GetPlayerDistance(const glm::vec3& _otherPosition) const {
    return character ? glm::distance(character->transform()->position(), _otherPosition) : 0;
}

// Also runs on the recreate event, where it replaces the character without touching the play state
// or the score. Without a cohort it returns before anything is destroyed, so the old character
// stays.
void PlayerController::CreateCharacter() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    eq::Transform* own = transform();
    if (chForwardMovement) {
        // The camera is a child of the old container and would be destroyed along with it.
        if (cameraManager) cameraManager->transform()->SetParent(own, true);
        scene()->Destroy(chForwardMovement->gameObject());
        // Both references are cleared at once, so if the new template fails to load, character
        // stays null instead of pointing at the old one.
        chForwardMovement = nullptr;
        character = nullptr;
    }

    // Made even if the character template turns out to be missing, so the camera and the movement
    // component still have an object to sit on.
    eq::GameObject* container = scene()->CreateGameObject("CharacterContainer");
    container->transform()->SetParent(own, true);
    container->transform()->SetPosition(cohort->gameplay.playerStartPosition);

    const std::string& path = cohort->defaultCharacterPrefab();
    const eq::Template* source = eq::Resources::Load<eq::Template>(path);
    eq::GameObject* made = source ? eq::Instantiate(*source, own) : nullptr;
    // The Character must be on the template's root; one on a child object is not found here and
    // the template is rejected.
    Character* created = made ? made->GetComponent<Character>() : nullptr;
    if (!created) {
        eq::Log::Error("PlayerController: no character template with a Character at \"" + path + "\"");
        // An object made from a template without a Character is removed again, or it would stay
        // under the controller unused.
        if (made) scene()->Destroy(made);
    } else {
        character = created;
        made->transform()->SetLocalScale(cohort->gameplay.playerStartScale);
    }
    // Filling the pool here moves the cost of making the texts to the character's creation instead
    // of the first score.
    if (cohort->scoring.enable3DScoreAnim)
        if (const eq::Template* text =
                eq::Resources::Load<eq::Template>(DesignData::ReferencesSettings().scoringTextAnim))
            scoreTexts_.Fill(text, nullptr, kScoreTextsAhead);

    if (cameraManager) cameraManager->transform()->SetParent(container->transform(), true);
    if (created) {
        made->transform()->SetParent(container->transform(), true);
        // The container already stands at the start position, so a local zero puts the character
        // exactly there.
        made->transform()->SetLocalPosition(glm::vec3(0));
    }

    // Added after the character is parented, because the movement's Start looks for a Character
    // among the container's children.
    if (cohort->mechanics.movementInfo.useSplinePath)
        chForwardMovement = container->AddComponent<CharacterSplineMovement>();
    else
        chForwardMovement = container->AddComponent<CharacterForwardMovement>();

    if (cameraManager && created) cameraManager->AttachCamera(made->transform());
    // The new character now lies below this object, so the search reaches its skinable parts as
    // well as those of the rest of the rig.
    for (SkinableObject* skinable : gameObject()->GetComponentsInChildren<SkinableObject>())
        skinable->ChangeSkin();
}

// Copies the loaded environment's values onto the light and the camera. Without an environment the
// current look stays, and a missing light doesn't keep the fog and camera skin from being set.
void PlayerController::SetLightSettings() {
    const LevelManager* levels = LevelManager::Instance();
    const EnvironmentDesign* skin = levels ? levels->loadedEnvironmentSkin() : nullptr;
    if (!skin) return;
    if (eq::Light* light = dirLight.get()) {
        light->transform()->SetEulerAngles(skin->lightRotation);
        light->color = skin->lightColor;
        light->intensity = skin->intensity;
        light->bounceIntensity = skin->indirectMultiplier;
        light->shadows = skin->shadowType;
        light->shadowStrength = skin->strength;
        light->shadowResolution = skin->resolution;
        light->shadowBias = skin->bias;
        light->shadowNormalBias = skin->normalBias;
        light->shadowNearPlane = skin->nearPlane;
    }
    if (!cameraManager) return;
    cameraManager->SetVerticalFog(skin->enableFog);
    if (skin->isDebugSkin)
        cameraManager->SetDebugSkin();
    else
        cameraManager->SetNormalSkin();
}

void PlayerController::RecalculateFov() {
    if (cameraManager) cameraManager->RecalculateCameraFov();
}

void PlayerController::DebugHideCharacter() {
    if (character) character->DebugHideCharacter();
}

void PlayerController::DebugChangeCameraColor() {
    if (cameraManager) cameraManager->SetDebugSkin();
}

void PlayerController::OnLevelLoad() {
    // Set before the rebuild, so components that ask PlayState have stopped treating the level as
    // being played when the new character appears.
    state = PlayerState::WaitingToStart;
    scoring.OnLevelLoad();
    CreateCharacter();
    SetLightSettings();
}

void PlayerController::OnLevelStart() {
    state = PlayerState::Playing;
}

void PlayerController::OnLevelDie() {
    state = PlayerState::AfterPlaying;
    scoring.OnLevelDie();
    // State and scoring are settled above this check, so they don't depend on a camera being
    // there.
    if (!cameraManager) return;
    cameraManager->OnLevelDie();
    if (const CameraShakeSettings* shake = ShakeSettings(); shake && shake->enableCameraShakeOnDie)
        cameraManager->ShakeCamera(shake->cameraShakeOnDieType);
}

void PlayerController::OnLevelWin() {
    state = PlayerState::AfterPlaying;
    scoring.OnLevelWin();
    if (cameraManager) cameraManager->OnLevelWin();
}

void PlayerController::OnDebugRestart() {
    if (cameraManager) cameraManager->OnDebugRestart();
}

void PlayerController::OnCohortLoaded() {
    if (cameraManager) cameraManager->OnCohortLoaded();
}

void PlayerController::OnPlayerScore(int _scoreToGive) {
    // Scoring handles the points first; the text then asks it for the amount to show, so it
    // reflects the state after this score.
    scoring.OnPlayerScore(_scoreToGive);
    ShowScoreText(_scoreToGive);
}

void PlayerController::OnPlayerHitCoin(eq::Transform* /*_coinTransform*/, bool /*_playUIAnim*/,
                                       bool /*_isAttached*/) {
    scoring.OnPlayerHitCoin();
    const CameraShakeSettings* shake = ShakeSettings();
    if (cameraManager && shake && shake->enableCameraShakeOnPickupCoin)
        cameraManager->ShakeCamera(shake->cameraShakeOnPickupCoinType);
}

void PlayerController::OnFeverActivate(bool _activate) {
    // Only switching fever on shakes the camera; its end passes without effect.
    if (!_activate) return;
    const CameraShakeSettings* shake = ShakeSettings();
    if (cameraManager && shake && shake->enableCameraShakeOnPickupPowerup)
        cameraManager->ShakeCamera(shake->cameraShakeOnPickupPowerupType);
}

void PlayerController::OnCameraAdjustTrigger(const CameraIncrementAnim& _adjustInfo) {
    if (cameraManager) cameraManager->OnCameraAjustTrigger(_adjustInfo);
}

void PlayerController::OnEnableBlur(bool /*_enable*/) {}

// The result points into the loaded cohort, so callers read it at once and fetch it again for each
// event rather than keeping it.
const CameraShakeSettings* PlayerController::ShakeSettings() const {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort || !cohort->cameraDesign) return nullptr;
    return &cohort->cameraDesign->cameraShakeInfo.cameraShakeSettings;
}

// Does nothing when the cohort switches 3D texts off or there is no character to place one at.
void PlayerController::ShowScoreText(int _scoreToGive) {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort || !cohort->scoring.enable3DScoreAnim || !character) return;
    const eq::Template* source =
        eq::Resources::Load<eq::Template>(DesignData::ReferencesSettings().scoringTextAnim);
    if (!source) return;
    scoreTexts_.Fill(source, nullptr, 0);  // the same template keeps its pool
    eq::GameObject* text = scoreTexts_.Take();
    if (!text) return;
    eq::Transform* node = text->transform();
    const eq::Transform* runner = character->transform();
    // The position is copied once and the text isn't parented to the character here.
    node->SetPosition(runner->position());
    const glm::vec3 own = node->eulerAngles();
    // Only the yaw follows the character: a text tilted to (20, 0, 0) beside a runner with yaw 90
    // becomes (20, 90, 0). Overwriting all three angles would lose the template's own tilt.
    node->SetEulerAngles({own.x, runner->eulerAngles().y, own.z});
    // The amount shown is what scoring returns, not the raw event value: if it returns 10 for a
    // score of 5, the text reads "+10".
    if (auto* score = text->GetComponent<IScoreText>())
        score->Init("+" + std::to_string(scoring.GetCorrectScoring(_scoreToGive)));
}
