/*
 * Eases a stored frame time towards the engine's unscaled one and draws it as text while the
 * setting is on.
 */
#include "debug/FPSCounter.h"

#include <cstdio>

#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenLabels.h"

std::string FPSCounter::Readout(float _deltaTime) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", _deltaTime * 1000.0, 1.0 / _deltaTime);
    return text;
}

void FPSCounter::Update() {
    if (!DesignData::Settings().showFPS) return;
    // A tenth of the gap a frame: from 0, steady 20 ms frames give 2, 3.8, then 5.42 ms.
    deltaTime += (eq::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // Multiplied first, as 2 / 100 is 0 in integers.
    const int height = eq::Screen::height() * 2 / 100;
    const eq::ui::ScreenRect rect{0, 0, static_cast<float>(eq::Screen::width()), static_cast<float>(height)};
    eq::ui::ScreenLabels::Draw(rect, Readout(deltaTime), height, {0, 0, 0.5f, 1}, eq::TextAnchor::UpperLeft);
}
