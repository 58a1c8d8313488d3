#pragma once
#include <vector>

#include "engine/assets/RefJson.h"
#include "ui/MenuPage.h"
#include "ui/rewards/UIParticles.h"

// Closes a lost level over the blurred game: restart, or skip the level for a rewarded video.
class GameOverPage : public MenuPage {
public:
    std::vector<eq::Ref<UIParticles>> cannonParticles;

    template <class V>
    void Visit(V& v) {
        MenuPage::Visit(v);
        FIELD(cannonParticles);
    }

    void OpenPage() override;
    void ClosePage() override;
    // An interstitial, then the main page with the same level.
    void OnRestartButton();
    // A rewarded video; watched to its end, the level counts as passed.
    void OnSkipLevel();
    void OnRewardedCompleted(bool _didComplete);
};
