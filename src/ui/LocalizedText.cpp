/*
 * Looks up a phrase and writes it to the Text on the same object, on enabling and on each SetKey.
 */
#include "ui/LocalizedText.h"

#include "design/Phrases.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LocalizedText::OnEnable() {
    Show();
}

void LocalizedText::SetKey(const std::string& _key, std::string_view _fallback) {
    key = _key;
    fallback_ = std::string(_fallback);
    hasFallback_ = true;
    Show();
}

void LocalizedText::Show() {
    auto* text = gameObject()->GetComponent<eq::ui::Text>();
    if (!text || key.empty()) return;
    // The flag, not the fallback's content, picks the lookup, so an empty fallback still counts as
    // one.
    text->text = hasFallback_ ? Phrases::Get(key, fallback_) : Phrases::Get(key);
}
