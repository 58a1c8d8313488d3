#pragma once
#include "engine/anim/Animator.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

// The fold-out settings menu of the main page. Closing only plays the fold; the fold's last event
// hides the content.
class UISettingsElement : public eq::Component {
public:
    eq::Ref<eq::GameObject> menuContainer;
    eq::Ref<eq::Animator> anim;
    bool isOpen = false;

    template <class V>
    void Visit(V& v) {
        FIELD(menuContainer);
        FIELD(anim);
        FIELD(isOpen);
    }

    void OnEnable() override;
    void OnSettingsButton();
    void OpenMenu();
    void CloseMenu();
    void HideMenuContainer();
};

// The menu's opening button, which is also the hidden way into the debug panel: held for
// `kDebugHold` seconds it toggles the panel once, however long it stays held.
class UISettingsButton : public eq::Component, public eq::ui::PointerHandler {
public:
    static constexpr float kDebugHold = 4.0f;

    float debugTime = 0;
    bool countTime = false;

    void OnPointerDown(const eq::ui::PointerEventData& _event) override;
    void OnPointerUp(const eq::ui::PointerEventData& _event) override;
    void Update() override;
    // Time held on, for a frame's worth of play; Update passes the frame time.
    void Count(float _seconds);
};

// The sound switch: two icons, each the button for switching away from what it shows.
class UISoundButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> soundOff;
    eq::Ref<eq::GameObject> soundOn;

    template <class V>
    void Visit(V& v) {
        FIELD(soundOff);
        FIELD(soundOn);
    }

    void OnEnable() override { ChangeSoundIcon(); }
    void OnSoundOn();
    void OnSoundOff();
    void ChangeSoundIcon();
};

// The vibration switch; switching vibration off buzzes once, so the player feels what was lost.
class UIVibrationButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> vibrationOff;
    eq::Ref<eq::GameObject> vibrationOn;

    template <class V>
    void Visit(V& v) {
        FIELD(vibrationOff);
        FIELD(vibrationOn);
    }

    void OnEnable() override { ChangeVibrationIcon(); }
    void OnVibrationOn();
    void OnVibrationOff();
    void ChangeVibrationIcon();
};
