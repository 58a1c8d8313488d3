/*
 * Keeps the speed that the derived movements turn into motion. A level start or a tap starts a
 * tween that raises the speed to the level's value, and each step also feeds the run animation.
 * Death and win set the speed to 0, which is also the condition for a later tap to accelerate
 * again. The character and its animator are looked up once in Start, so the character must already
 * sit below this object by then.
 */
#include "player/CharacterForwardBase.h"

#include "core/ActionsController.h"
#include "design/LevelDesign.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "helpers/EventLink.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/Character.h"

namespace {

// Null until a level with speed settings is loaded; Accelerate then leaves the speed as it is, and
// a later tap can try again.
const SpeedSettings* LoadedSpeed() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->loadedLevelInfo || !levels->loadedLevelInfo->speedSettings) return nullptr;
    return &*levels->loadedLevelInfo->speedSettings;
}

}  // namespace

void CharacterForwardBase::Awake() {
    Subscribe(true);
    subscribed_ = true;
}

void CharacterForwardBase::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

void CharacterForwardBase::Start() {
    chRef_ = gameObject()->GetComponentInChildren<Character>();
    anim_ = chRef_ ? chRef_->GetComponent<eq::Animator>() : nullptr;
}

Character* CharacterForwardBase::chRef() const {
    return chRef_.get();
}

eq::Animator* CharacterForwardBase::anim() const {
    return anim_.get();
}

void CharacterForwardBase::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    LinkEvent(state.onLevelDie, this, &CharacterForwardBase::OnLevelDie, _subscribe);
    LinkEvent(state.onLevelWin, this, &CharacterForwardBase::OnLevelWin, _subscribe);
    // The level start shares the tap's handler, so the run begins without a further tap. The call
    // is virtual, so a derived OnTap runs here too.
    LinkEvent(state.onLevelStart, this, &CharacterForwardBase::OnTap, _subscribe);
    LinkEvent(play.onTap, this, &CharacterForwardBase::OnTap, _subscribe);
}

void CharacterForwardBase::OnLevelDie() {
    CharacterSpeed = 0;
}

void CharacterForwardBase::OnLevelWin() {
    CharacterSpeed = 0;
    if (eq::Animator* animator = anim()) animator->SetTrigger("Win");
}

void CharacterForwardBase::OnTap() {
    // Taps during the run are ignored here, so a jump doesn't restart the acceleration.
    if (CharacterSpeed == 0) Accelerate();
}

void CharacterForwardBase::Accelerate() {
    const SpeedSettings* speed = LoadedSpeed();
    if (!speed) return;
    const float levelSpeed = speed->levelSpeed;
    // The tween outlives nothing it touches: it checks the component is still there at every step.
    eq::Ref<CharacterForwardBase> self = this;
    eq::Tween tween;
    tween.from = CharacterSpeed;
    tween.to = levelSpeed;
    tween.duration = speed->accTime;
    tween.curve = &speed->accCurve;
    // The animator gets the share of full speed: at 2 of a level speed of 8, "Run" is 0.25.
    tween.onUpdate = [self, levelSpeed](float _value) {
        CharacterForwardBase* movement = self.get();
        if (!movement) return;
        movement->CharacterSpeed = _value;
        // A level without speed leaves the run animation at rest.
        if (eq::Animator* animator = movement->anim())
            animator->SetFloat("Run", levelSpeed != 0 ? _value / levelSpeed : 0);
    };
    eq::TweenRunner::Instance()->Start(std::move(tween));
}
