#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/CallLog.h"

namespace eq::test {

// A scene with a canvas, the input and UI systems in its loop, and a screen of the reference size
// (one canvas unit is one pixel) unless a test resizes it.
class UiContext : public SceneContext {
public:
    explicit UiContext(glm::ivec2 screen = {750, 1334}) {
        Screen::SetSize(screen.x, screen.y);
        canvas = scene.CreateGameObject("Canvas")->AddComponent<ui::Canvas>();
        loop.AddSystem(&input);
        loop.AddSystem(&ui);
    }
    ~UiContext() { Screen::SetSize(540, 960); }

    // A UI object under `parent` (the canvas when null) with a rectangle.
    GameObject* Add(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* object =
            scene.CreateGameObject(name, parent ? parent->transform() : canvas->gameObject()->transform());
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }
    // A centred box of that size at that offset from the canvas centre, with an image.
    ui::Image* Box(const std::string& name, glm::vec2 position, glm::vec2 size,
                   GameObject* parent = nullptr) {
        return Add(name, glm::vec2(0.5f), glm::vec2(0.5f), position, size, parent)->AddComponent<ui::Image>();
    }
    // The screen point at an offset from the screen centre.
    glm::vec2 Centre(glm::vec2 offset = glm::vec2(0)) const {
        return glm::vec2(Screen::width(), Screen::height()) * 0.5f + offset;
    }

    InputSystem input;
    ui::UiSystem ui{scene};
    ui::Canvas* canvas = nullptr;
};

}  // namespace eq::test
