#include "ui/rewards/UIRawBackground.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void UIRawBackground::SendEndRect(eq::Ref<eq::ui::RectTransform> _endRectTransform) {
    endRectTransform = _endRectTransform;
    Clear();
    for (int i = 0; i < kBalloons; ++i) {
        auto* balloon = eq::Instantiate<UIBalloonButton>(uiBalloonButtonPrefab, transform());
        if (!balloon) continue;
        // Side by side across the row: the template gives the size, the row the places.
        if (auto* rect = balloon->GetComponent<eq::ui::RectTransform>()) {
            const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kBalloons);
            rect->SetAnchorMin({x, rect->anchorMin().y});
            rect->SetAnchorMax({x, rect->anchorMax().y});
        }
        balloon->SetEndRect(_endRectTransform);
        // The coins fly from the row, which stays when its balloons go.
        if (UIBallonPopParticles* pop = balloon->popParticles.get(); pop && !pop->animContainer)
            pop->animContainer = GetComponent<eq::ui::RectTransform>();
        buttons.emplace_back(balloon);
    }
}

void UIRawBackground::Clear() {
    for (const eq::Ref<UIBalloonButton>& button : buttons)
        if (button) scene()->Destroy(button->gameObject());
    buttons.clear();
}
