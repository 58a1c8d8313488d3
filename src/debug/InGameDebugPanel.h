#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The in-game readout while the game settings' showDebug is on: the level's time, the physics
// gravity, the move sensitivity and the character's forward speed, with buttons that restart or win
// the level at once.
class InGameDebugPanel : public eq::Component {
public:
    eq::Ref<eq::ui::Text> gravity;
    eq::Ref<eq::ui::Text> levelSpeed;
    eq::Ref<eq::ui::Text> moveSensitivity;
    eq::Ref<eq::ui::Text> time;
    float levelTime = 0;  // seconds since the readout came on

    template <class V>
    void Visit(V& v) {
        FIELD(gravity);
        FIELD(levelSpeed);
        FIELD(moveSensitivity);
        FIELD(time);
    }

    // "Level Time: 1:5" for 65 seconds: minutes and seconds of the rounded time, no leading zeros.
    static std::string TimeText(float _seconds);
    // "Gravity: (0.0, -9.8, 0.0)".
    static std::string GravityText(const glm::vec3& _gravity);

    void OnEnable() override;
    void Update() override;
    void OnHide();
    void OnLevelRestart();
    void OnLevelWin();
};
