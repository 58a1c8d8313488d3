/*
 * Completes advert requests through callbacks, either at once or when a placeholder panel is
 * closed, depending on enableFakeAds. Each kind of advert has one slot for a waiting callback,
 * which its close handler empties.
 */
#include "ui/DebugFakeAds.h"

#include <utility>

#include "core/SavedData.h"
#include "ui/pages/PageHelpers.h"

void DebugFakeAds::OnEnable() {
    SetActiveIfSet(fakeInterstitial, false);
    SetActiveIfSet(fakeRewardedVideo, false);
}

void DebugFakeAds::ShowInterstitial(std::function<void()> _onIntertitialComplete) {
    if (SavedData::Instance()->enableFakeAds) {
        // A second request before the panel closes replaces the waiting callback, which then never
        // runs.
        onFakeInterstitial_ = std::move(_onIntertitialComplete);
        SetActiveIfSet(fakeInterstitial, true);
    } else if (_onIntertitialComplete) {
        _onIntertitialComplete();
    }
}

// The callback is taken out before it runs, so one advert never completes twice.
void DebugFakeAds::OnCloseInterstitial() {
    if (auto onComplete = std::exchange(onFakeInterstitial_, nullptr)) onComplete();
    SetActiveIfSet(fakeInterstitial, false);
}

void DebugFakeAds::ShowRewardedVideo(std::function<void(bool)> _onRvComplete) {
    if (SavedData::Instance()->enableFakeAds) {
        onFakeRewardedVideo_ = std::move(_onRvComplete);
        SetActiveIfSet(fakeRewardedVideo, true);
    } else if (_onRvComplete) {
        _onRvComplete(true);
    }
}

void DebugFakeAds::OnCloseRV() {
    // With nothing waiting, the exchange yields an empty function and only the panel is hidden.
    if (auto onComplete = std::exchange(onFakeRewardedVideo_, nullptr)) onComplete(true);
    SetActiveIfSet(fakeRewardedVideo, false);
}
