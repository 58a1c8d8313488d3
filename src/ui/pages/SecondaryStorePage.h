#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "design/StoreSettings.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MenuPage.h"

namespace eq {
struct Material;
}

// The locked look of a pole: the level that unlocks it.
class AchSecondaryStoreLockButton : public eq::Component {
public:
    eq::Ref<eq::ui::Text> unlockLevel;

    template <class V>
    void Visit(V& v) {
        FIELD(unlockLevel);
    }

    // "Lvl." in the player's language, a blank and the level: "Lvl. 12".
    void SetLevel(float _level);
};

// The unlocked look of a pole: its icon, and a mark while it is the chosen one.
class AchSecondaryStoreUnlockButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> selectMark;
    eq::Ref<eq::ui::Image> poleIcon;

    template <class V>
    void Visit(V& v) {
        FIELD(selectMark);
        FIELD(poleIcon);
    }

    void SetIcon(const std::string& _sprite);
    void SetSelect(bool _select);
};

// One pole of the store. Exactly one button is selected at a time: a press first tells the
// selected one (through onStoreSelectButton) to let go, then takes the selection and saves it.
class AchSecondaryStoreButton : public eq::Component {
public:
    eq::Ref<AchSecondaryStoreLockButton> lockButton;
    eq::Ref<AchSecondaryStoreUnlockButton> unlockButton;
    SecondaryAchivementDesign achPoleRef;

    template <class V>
    void Visit(V& v) {
        FIELD(lockButton);
        FIELD(unlockButton);
    }

    const std::string& PoleName() const { return achPoleRef.poleName; }
    bool IsLocked() const;
    bool IsSelected() const;

    void InitStoreButton(const SecondaryAchivementDesign& _design);
    // Shows the look of its state; the chosen pole selects itself.
    void Setup();
    void Select();
    // Bound to the button; a locked pole does nothing.
    void OnAchPoleStoreButton();
    void OnSelectOtherPole();

    void OnDisable() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};

// The pole store's layout: one button per pole of the catalogue, and a preview of the player's
// character holding the chosen pole. The preview is a camera on the character built behind the
// menu, drawn into the hole the page leaves at characterContainer, so it shows the very pole the
// next level starts with.
class SecondaryStorePageTab : public eq::Component {
public:
    eq::Ref<eq::ui::RectTransform> characterContainer;
    eq::Ref<eq::Transform> buttonsContainer;
    eq::TemplateRef achPolePrefab;
    // Where the preview camera stands, in the character's own frame (x right, y up, z forward), and
    // the height on the character it looks at.
    glm::vec3 previewOffset{0.8f, 1.6f, 6.2f};
    float previewLookHeight = 1.0f;
    float previewFieldOfView = 32;
    glm::vec4 previewBackground{0.99f, 0.91f, 0.8f, 1};
    // The buttons' grid: cells per row (a short last row is centred) and the distance of cells.
    int columns = 3;
    glm::vec2 cellSpacing{224, 246};

    template <class V>
    void Visit(V& v) {
        FIELD(characterContainer);
        FIELD(buttonsContainer);
        FIELD(achPolePrefab);
        FIELD(previewOffset);
        FIELD(previewLookHeight);
        FIELD(previewFieldOfView);
        FIELD(previewBackground);
        FIELD(columns);
        FIELD(cellSpacing);
    }

    // In catalogue order; made once, they live as long as the tab.
    std::vector<eq::Ref<AchSecondaryStoreButton>> storeButtons;
    // Indexes of the locked poles' buttons, as of the last opening.
    std::vector<int> lockedPoles;
    // The preview camera's object, made while the tab is shown.
    eq::Ref<eq::GameObject> chRef;
    // The preview pole: the pole of the player's character.
    eq::Ref<eq::MeshRenderer> poleMr;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnSelectedPoleChanged(const eq::Material* _material);

private:
    void LayOutButtons();
    void BuildPreview();
    void PlacePreview();
    bool listening_ = false;
};

// The pole store. Its close button leads to the main page, which builds the level again, so the
// character carries the pole chosen here.
class SecondaryStorePage : public MenuPage {
public:
    void OpenPage() override;
    void OnCloseButton();
};

// Registers the pole store's components and the methods its buttons call.
void RegisterSecondaryStoreComponents();
