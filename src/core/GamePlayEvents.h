/*
 * Declares the hub through which senders and subscribers of play, store and menu events meet
 * without knowing each other. Each event is a public member to subscribe to and has a const
 * wrapper that forwards its arguments unchanged, so a sender needs no more than a const hub. The
 * hub keeps no state of its own besides the events; ActionsController holds the shared one.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"

namespace eq {
// Used through pointers alone, so declarations are enough here; a handler that looks inside a
// payload includes the type's own header.
struct Material;
class Template;
class Transform;
}  // namespace eq

// Payload types of the design records and the level; declared here so that every sender and
// subscriber shares one hub without the hub pulling in their headers.
struct CameraIncrementAnim;
struct PrimaryAchivementDesign;
struct SecondaryAchivementDesign;
// Declared without an underlying type, a scoped enum is an int and can be passed by value before
// its values are known. The full definitions have to keep that type, or they no longer match these
// lines.
enum class CoinPrimaryType;
enum class LayerCornerType;

// Everything that happens in play, in the stores and in the menus. Pointer payloads are valid for
// the duration of the send only.
class GamePlayEvents {
public:
    eq::Event<LayerCornerType> onLayerCornerTrigger;
    eq::Event<> onPlayOpenBonusSound;
    eq::Event<> onPlayCollectBonusAnim;
    eq::Event<> onRecreateCharacter;
    eq::Event<> onStoreSelectButton;
    eq::Event<> onCloseWinPage;
    eq::Event<> onBalloonsButtonPressed;
    // The record is passed by reference, so a subscriber that acts later needs its own copy;
    // GameplayCamera stores one in incAnimInfo before it waits out the delay.
    eq::Event<const CameraIncrementAnim&> onCameraAdjust;
    eq::Event<> onTap;
    eq::Event<> onHold;
    eq::Event<> onRelease;
    // Forwarded as given: the hub does not clamp or check the number.
    eq::Event<float> onChangeSoundVolume;
    eq::Event<const std::string&> onPageButtonPressed;
    eq::Event<> onChangeSoundIndex;
    // One event serves both directions, here and in onFeverActivate, so handlers have to look at
    // the flag and not take the call itself as a start.
    eq::Event<bool> onEnableBlur;
    eq::Event<bool> onFeverActivate;
    eq::Event<int> onPlayerScore;
    // (the coin's visual, play the UI animation, the coin is attached)
    eq::Event<eq::Transform*, bool, bool> onPlayerHitCoin;
    eq::Event<int> onFinishBoxTrigger;
    eq::Event<const PrimaryAchivementDesign&> onPrimaryAchCompleted;
    eq::Event<> onPrimaryAchStoreButtonPressed;
    eq::Event<> onSkipLevel;
    eq::Event<CoinPrimaryType> onUnlockCoinPrimary;
    // (the character template, the preview's rotation speed)
    eq::Event<const eq::Template*, float> onStorePrimaryChanged;
    eq::Event<> onRVCollected;
    eq::Event<const eq::Material*> onStoreSecondaryChanged;
    eq::Event<const SecondaryAchivementDesign&> onSecondaryAchCompleted;
    eq::Event<> onSecondaryAchButtonPressed;
    eq::Event<> onSecondaryAchPopupClosed;
    eq::Event<bool> onPlayUnlockCoinPrimaryAnim;
    // Carries no amount; handlers read the balance from SavedData. Buy and BuyCharacter send it
    // after the new balance is set, while SetSoftCurrency alone sends nothing, so code that sets
    // coins directly has to send it for displays to follow.
    eq::Event<> onSoftCurrencyChanged;

    // Some names are irregular (Ope, Preesed, Ach before Secondary); callers across the game use
    // them as they stand.
    void SendOnLayerCornerTrigger(LayerCornerType _cornerType) const {
        onLayerCornerTrigger.Send(_cornerType);
    }
    void SendOnPlayOpeBonusSound() const { onPlayOpenBonusSound.Send(); }
    void SendOnPlayCollectBonusAnim() const { onPlayCollectBonusAnim.Send(); }
    void SendOnRecreateCharacter() const { onRecreateCharacter.Send(); }
    void SendOnStoreSelectButton() const { onStoreSelectButton.Send(); }
    void SendOnCloseWinPage() const { onCloseWinPage.Send(); }
    void SendOnBalloonsButtonPressed() const { onBalloonsButtonPressed.Send(); }
    void SendOnCameraAdjust(const CameraIncrementAnim& _adjustInfo) const {
        onCameraAdjust.Send(_adjustInfo);
    }
    void SendOnTap() const { onTap.Send(); }
    void SendOnHold() const { onHold.Send(); }
    void SendOnRelease() const { onRelease.Send(); }
    void SendOnChangeSoundVolume(float _masterVolume) const { onChangeSoundVolume.Send(_masterVolume); }
    void SendOnPageButtonPressed(const std::string& _buttonName) const {
        onPageButtonPressed.Send(_buttonName);
    }
    void SendOnChangeSoundIndex() const { onChangeSoundIndex.Send(); }
    void SendOnEnableBlur(bool _enable) const { onEnableBlur.Send(_enable); }
    void SendOnFeverActivate(bool _activate) const { onFeverActivate.Send(_activate); }
    void SendOnPlayerScore(int _scoreToGive) const { onPlayerScore.Send(_scoreToGive); }
    void SendOnPlayerHitCoin(eq::Transform* _coinTransform, bool _playUiAnim, bool _isAttached) const {
        onPlayerHitCoin.Send(_coinTransform, _playUiAnim, _isAttached);
    }
    void SendOnFinishBoxTrigger(int _coins) const { onFinishBoxTrigger.Send(_coins); }
    void SendOnPrimaryAchCompleted(const PrimaryAchivementDesign& _ach) const {
        onPrimaryAchCompleted.Send(_ach);
    }
    void SendOnPrimaryAchStoreButtonPreesed() const { onPrimaryAchStoreButtonPressed.Send(); }
    void SendOnSkipLevel() const { onSkipLevel.Send(); }
    void SendOnUnlockCoinPrimary(CoinPrimaryType _unlockType) const { onUnlockCoinPrimary.Send(_unlockType); }
    void SendOnStorePrimaryChanged(const eq::Template* _chPrefab, float _rotSpeed) const {
        onStorePrimaryChanged.Send(_chPrefab, _rotSpeed);
    }
    void SendOnRvCollected() const { onRVCollected.Send(); }
    void SendOnStoreSecondaryChanged(const eq::Material* _mat) const { onStoreSecondaryChanged.Send(_mat); }
    void SendOnAchSecondaryCompleted(const SecondaryAchivementDesign& _ach) const {
        onSecondaryAchCompleted.Send(_ach);
    }
    // Raises onSecondaryAchButtonPressed; the word Store appears only in the wrapper's name, so a
    // search for one name misses the other.
    void SendOnAchSecondaryStorePressed() const { onSecondaryAchButtonPressed.Send(); }
    void SendOnSecondaryAchPopupClosed() const { onSecondaryAchPopupClosed.Send(); }
    void SendOnPlayUnlockCoinPrimaryAnim(bool _play) const { onPlayUnlockCoinPrimaryAnim.Send(_play); }
    void SendOnSoftCurrencyChanged() const { onSoftCurrencyChanged.Send(); }
};
