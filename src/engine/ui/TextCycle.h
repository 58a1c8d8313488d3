#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace eq::ui {

// Shows its texts one after another in a Text, each time "Next" is called (a button's click, an
// animation event): hints, tips, a demo's status line.
class TextCycle : public Component {
public:
    Ref<Text> target;
    std::vector<std::string> texts;

    template <class V>
    void Visit(V& v) {
        FIELD(target);
        FIELD(texts);
    }

    void Next();

private:
    int index_ = -1;
};

}  // namespace eq::ui
