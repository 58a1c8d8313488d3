#pragma once
#include <string>
#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

// Fills the Text on its object with the phrase of `key` whenever it is shown.
class LocalizedText : public eq::Component {
public:
    std::string key;

    template <class V>
    void Visit(V& v) {
        FIELD(key);
    }

    void OnEnable() override;
    // Another key, with the text to show when the table lacks it (then nothing is logged).
    void SetKey(const std::string& _key, std::string_view _fallback);

private:
    void Show();
    std::string fallback_;
    bool hasFallback_ = false;
};
