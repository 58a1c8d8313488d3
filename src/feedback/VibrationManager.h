#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"

// Haptic feedback for deaths, wins, coins and fever, with the kinds the loaded cohort's vibration
// design assigns, played only while the player has vibration switched on. The game manager
// registers and unregisters its handlers together with its own.
class VibrationManager : public eq::Component {
public:
    void Vibrate(eq::HapticType _hapticType);
    void VibrateAfterDelay();

    void RegisterEvents();
    void UnregisterEvents();

private:
    void OnLevelDie();
    void OnLevelWin();
    void OnPlayerHitCoin(eq::Transform* _coin, bool _playUiAnim, bool _isAttached);
    void OnFeverActivate(bool _activate);
    void OnPlayerScore(int _score);
    void Subscribe(bool subscribe);
};
