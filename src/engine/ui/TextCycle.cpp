/*
 * Each call shows the next string in the target text, wrapping to the first.
 */
#include "engine/ui/TextCycle.h"

namespace eq::ui {

void TextCycle::Next() {
    if (texts.empty()) return;
    index_ = (index_ + 1) % static_cast<int>(texts.size());
    if (Text* text = target.get()) text->text = texts[static_cast<std::size_t>(index_)];
}

}  // namespace eq::ui
