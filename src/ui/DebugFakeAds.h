#pragma once
#include <functional>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Stands in for the advert service. With the debug switch on, a placeholder panel shows and the
// advert completes when the player closes it; otherwise it completes at once. Rewarded videos
// always report that they were watched.
class DebugFakeAds : public eq::Component {
public:
    eq::Ref<eq::GameObject> fakeInterstitial;
    eq::Ref<eq::GameObject> fakeRewardedVideo;

    template <class V>
    void Visit(V& v) {
        FIELD(fakeInterstitial);
        FIELD(fakeRewardedVideo);
    }

    void ShowInterstitial(std::function<void()> _onIntertitialComplete);
    void OnCloseInterstitial();
    void ShowRewardedVideo(std::function<void(bool)> _onRvComplete);
    void OnCloseRV();

    void OnEnable() override;

private:
    std::function<void()> onFakeInterstitial_;
    std::function<void(bool)> onFakeRewardedVideo_;
};
