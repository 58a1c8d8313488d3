/*
 * Appends each label to a shared list, which keeps call order until Clear empties it.
 */
#include "engine/ui/ScreenLabels.h"

namespace eq::ui {

void ScreenLabels::Draw(const ScreenRect& rect, std::string text, int fontSize, const glm::vec4& color,
                        TextAnchor alignment) {
    pending_.push_back({rect, std::move(text), fontSize, color, alignment});
}

}  // namespace eq::ui
