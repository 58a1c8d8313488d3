#pragma once
#include <functional>

#include <glm/vec4.hpp>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "helpers/SingletonBehaviour.h"

// The scene's references are resolved by type, so the referenced classes are complete here.
#include "ui/DebugFakeAds.h"
#include "ui/CameraFlash.h"
#include "ui/MenuPage.h"
#include "ui/PageStandIn.h"
#include "ui/popups/UnlockAchPrimaryPopup.h"
#include "ui/popups/UnlockSecondaryAchPopup.h"

// The root of the UI: every page and popup, the UI camera, and the one way to show adverts.
class UIManager : public SingletonBehaviour<UIManager> {
public:
    // The page now open; empty before the first page opens.
    eq::Ref<MenuPage> currentPage;
    // Each built the first time it is asked for (PageStandIn).
    LazyPage<MenuPage> mainPage;
    LazyPage<MenuPage> ingamePage;
    LazyPage<MenuPage> gameoverPage;
    LazyPage<MenuPage> levelwinPage;
    LazyPage<MenuPage> collectBalloonsPage;
    LazyPage<MenuPage> storePage;
    LazyPage<MenuPage> poleStorePage;
    LazyPage<UnlockAchPrimaryPopup> unlockAchPopup;
    LazyPage<UnlockSecondaryAchPopup> unlockPoleAchPopup;
    eq::Ref<DebugFakeAds> debugFakeAds;
    eq::Ref<eq::ui::UICamera> uiCamera;

    template <class V>
    void Visit(V& v) {
        FIELD(mainPage);
        FIELD(ingamePage);
        FIELD(gameoverPage);
        FIELD(levelwinPage);
        FIELD(collectBalloonsPage);
        FIELD(storePage);
        FIELD(poleStorePage);
        FIELD(unlockAchPopup);
        FIELD(unlockPoleAchPopup);
        FIELD(debugFakeAds);
        FIELD(uiCamera);
        FIELD(cameraFlash);
        FIELD(thumbTracking);
    }

    // Opens one of the pages above, if the scene set it.
    static void Open(LazyPage<MenuPage> UIManager::*page);

    bool IsUIEnabled() const;
    float ScaleFactor() const;
    bool CanCollectBallons() const;
    // Hides or shows the UI camera, and the frame-time readout with it.
    void EnableUI(bool _enable);
    void EnableThumbTracking(bool _enable);
    void Flash(float _flashDuration, const glm::vec4& _flashColor);

    // The only ways to show adverts. The completion always runs, possibly within the call; a
    // rewarded video reports whether it was watched to its end.
    void ShowFakeInterstitial(std::function<void()> _onComplete);
    void ShowRewardedVideo(std::function<void(bool)> _onComplete);

    void Awake() override;
    // From the second frame on, builds one page not built yet a frame, so that opening one seldom
    // waits for its build; keeps the finger marker under the finger while the debug panel asks for it.
    void Update() override;

private:
    // Builds the first page in the list not built yet; false when all are.
    bool BuildNextPage();

    eq::Ref<CameraFlash> cameraFlash;
    eq::Ref<eq::ui::RectTransform> thumbTracking;
    int updates_ = 0;
    bool pagesToBuild_ = true;
};
