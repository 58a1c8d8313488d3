#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/TextLayout.h"

namespace eq::ui {

// A rectangle in screen pixels measured from the top-left corner, as immediate-mode GUIs use.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Immediate-mode texts: a label asked for during a frame is drawn once, at the end of that frame's
// drawing, over everything else (the frame-time readout).
class ScreenLabels {
public:
    struct Label {
        ScreenRect rect;
        std::string text;
        int fontSize = 16;  // pixels
        glm::vec4 color{1};
        TextAnchor alignment = TextAnchor::UpperLeft;
    };

    static void Draw(const ScreenRect& rect, std::string text, int fontSize, const glm::vec4& color,
                     TextAnchor alignment = TextAnchor::UpperLeft);
    static const std::vector<Label>& Pending() { return pending_; }
    static void Clear() { pending_.clear(); }

private:
    static inline std::vector<Label> pending_;
};

}  // namespace eq::ui
