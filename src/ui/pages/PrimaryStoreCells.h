#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "design/StoreSettings.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The look of a locked character cell; the roulette highlights it by selecting it.
class UILockPrimary : public eq::Component {
public:
    eq::Ref<eq::GameObject> unselectBg;
    eq::Ref<eq::GameObject> selectBg;

    template <class V>
    void Visit(V& v) {
        FIELD(unselectBg);
        FIELD(selectBg);
    }

    void Select();
    void Unselect();
};

// A locked look that shows the character's picture too.
class UILockWithPreview : public UILockPrimary {
public:
    eq::Ref<eq::ui::Image> chIcon;

    template <class V>
    void Visit(V& v) {
        UILockPrimary::Visit(v);
        FIELD(chIcon);
    }

    void SetCharacterIcon(const std::string& _sprite);
};

// The look of an unlocked character cell, coloured by whether it is the selected one.
class UIUnlockPrimary : public eq::Component {
public:
    eq::Ref<eq::ui::Image> backgroundImage;
    eq::Ref<eq::ui::Image> characterImage;
    glm::vec4 selectColor{0.48f, 0.36f, 0.98f, 1};
    glm::vec4 unselectColor{1, 1, 1, 1};

    template <class V>
    void Visit(V& v) {
        FIELD(backgroundImage);
        FIELD(characterImage);
        FIELD(selectColor);
        FIELD(unselectColor);
    }

    void SetCharacterImage(const std::string& _sprite);
    void SetSelect(bool _select);
};

// What the two kinds of character cells share: the looks, selection through onStoreSelectButton (at
// most one cell of all open groups listens to it: the selected one) and the name label.
class StoreCharacterCell : public eq::Component {
public:
    eq::Ref<UIUnlockPrimary> unlockedUI;
    // The character's name, shown in every look (optional).
    eq::Ref<eq::ui::Text> nameLabel;
    float chRotAnimSpeed = 20;  // degrees per second

    const std::string& CharacterName() const;
    bool IsLocked() const;
    bool IsSelected() const;

    // Refreshes the looks from the saved progress; selects the cell of the selected character.
    void Setup();
    // Saves this character as the selection and shows it in the preview; nothing when locked.
    void Select();
    void OnSelectButton() { Unselect(); }
    virtual void Unselect();
    // The roulette's highlight.
    void SelectLocked(bool _select);
    virtual void OnStoreChButton();

    void OnDisable() override;

protected:
    virtual const StorePrimaryDesign& Design() const = 0;
    void Listen(bool _listen);

    eq::Ref<UILockPrimary> lockedUI;

private:
    bool listening_ = false;
};

// One coin character of a rarity group.
class PrimaryStoreButton : public StoreCharacterCell {
public:
    eq::Ref<UILockPrimary> lockUI;
    eq::Ref<UILockWithPreview> lockWithPreview;
    StorePrimaryDesign scd;

    template <class V>
    void Visit(V& v) {
        FIELD(lockUI);
        FIELD(lockWithPreview);
        FIELD(unlockedUI);
        FIELD(nameLabel);
        FIELD(chRotAnimSpeed);
    }

    void InitStoreButton(const StorePrimaryDesign& _design, eq::Transform* _container, float _rotSpeed);

protected:
    const StorePrimaryDesign& Design() const override { return scd; }
};

// One character won by an achievement: locked, it shows the achievement's progress and opens the
// popup that offers it for a rewarded video.
class AchPrimaryStoreButton : public StoreCharacterCell {
public:
    eq::Ref<UILockPrimary> lockUI;
    eq::Ref<UILockWithPreview> lockedWithPreview;
    eq::Ref<eq::ui::Image> lockedProgressFill;
    eq::Ref<eq::ui::Image> lockedWithPreviewFill;
    eq::Ref<eq::ui::Image> progressFill;
    PrimaryAchivementDesign scd;
    eq::Ref<eq::Transform> Ch3dContainer;
    eq::Ref<eq::GameObject> Ch3d;

    template <class V>
    void Visit(V& v) {
        FIELD(lockUI);
        FIELD(lockedWithPreview);
        FIELD(unlockedUI);
        FIELD(lockedProgressFill);
        FIELD(lockedWithPreviewFill);
        FIELD(nameLabel);
        FIELD(chRotAnimSpeed);
    }

    void InitStoreButton(const PrimaryAchivementDesign& _design, eq::Transform* _container, float _rotSpeed);
    void Unselect() override;
    void OnStoreChButton() override;

protected:
    const StorePrimaryDesign& Design() const override { return scd.characterInfo; }
};
