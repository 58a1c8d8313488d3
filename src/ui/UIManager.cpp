#include "ui/UIManager.h"

#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "ui/pages/CollectBallonsPage.h"

void UIManager::Awake() {
    // A second manager takes its whole object with it and stays inert.
    ClaimInstance(Duplicate::RemoveObjectQuietly);
}

void UIManager::Open(LazyPage<MenuPage> UIManager::*page) {
    UIManager* ui = Instance();
    if (MenuPage* opened = ui ? (ui->*page).get() : nullptr) opened->OpenPage();
}

bool UIManager::IsUIEnabled() const {
    return uiCamera && uiCamera->isActiveAndEnabled();
}

float UIManager::ScaleFactor() const {
    const auto* canvas = GetComponent<eq::ui::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

bool UIManager::CanCollectBallons() const {
    const auto* page = dynamic_cast<const CollectBallonsPage*>(collectBalloonsPage.get());
    return page && page->CanCollectBalloons();
}

void UIManager::EnableUI(bool _enable) {
    if (uiCamera) uiCamera->gameObject()->SetActive(_enable);
    DesignData::Settings().showFPS = _enable;
}

void UIManager::EnableThumbTracking(bool _enable) {
    if (thumbTracking) thumbTracking->gameObject()->SetActive(_enable);
}

void UIManager::Flash(float _flashDuration, const glm::vec4& _flashColor) {
    if (cameraFlash) cameraFlash->Flash(_flashDuration, _flashColor);
}

void UIManager::ShowFakeInterstitial(std::function<void()> _onComplete) {
    if (debugFakeAds) return debugFakeAds->ShowInterstitial(std::move(_onComplete));
    // Without the advert panels the advert counts as shown, so no caller is left waiting.
    eq::Log::Error("UIManager: no advert panels in the scene");
    if (_onComplete) _onComplete();
}

void UIManager::ShowRewardedVideo(std::function<void(bool)> _onComplete) {
    if (debugFakeAds) return debugFakeAds->ShowRewardedVideo(std::move(_onComplete));
    eq::Log::Error("UIManager: no advert panels in the scene");
    if (_onComplete) _onComplete(true);
}

bool UIManager::BuildNextPage() {
    // In the order a session usually needs them: play, its end, the stores, the popups.
    const auto build = [](const auto& page) {
        if (!page.pending()) return false;
        page.get();
        return true;
    };
    return build(mainPage) || build(ingamePage) || build(levelwinPage) || build(gameoverPage) ||
           build(collectBalloonsPage) || build(storePage) || build(poleStorePage) || build(unlockAchPopup) ||
           build(unlockPoleAchPopup);
}

void UIManager::Update() {
    // The first frame shows the main page as soon as it can; the others are built while it is up.
    if (pagesToBuild_ && ++updates_ > 1) pagesToBuild_ = BuildNextPage();
    if (!SavedData::Instance()->debugTrackFinger || !thumbTracking || eq::Input::touchCount() == 0) return;
    eq::ui::SetAnchors(*thumbTracking,
                       eq::ui::UICamera::ScreenToViewportPoint(eq::Input::GetTouch(0).position));
}
