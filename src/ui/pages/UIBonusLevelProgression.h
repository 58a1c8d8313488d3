#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The display numbers of the group of levels that ends in the next boss level (both ends included):
// with a pace of 5, levels 1 to 5 show 1..5 and level 6 shows 6..10. A pace of 0 (or less) gives an
// empty group.
struct BonusLevelGroup {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
};
BonusLevelGroup BonusLevelGroupOf(int _bossLevelPace, int _displayNumber);

// One level cell: a normal look, a boss look for the group's last cell, or a plain last cell when the
// cohort has no boss levels.
class UIBonusLevelElement : public eq::Component {
public:
    eq::Ref<eq::ui::Text> level;
    eq::Ref<eq::ui::Text> levelWithoutBonus;
    eq::Ref<eq::ui::Image> background;
    eq::Ref<eq::GameObject> bonusLevelContainer;
    eq::Ref<eq::GameObject> normalLevelContainer;
    eq::Ref<eq::GameObject> normalLevelWithoutBonus;

    template <class V>
    void Visit(V& v) {
        FIELD(level);
        FIELD(levelWithoutBonus);
        FIELD(background);
        FIELD(bonusLevelContainer);
        FIELD(normalLevelContainer);
        FIELD(normalLevelWithoutBonus);
    }

    void SetupLevelElement(const glm::vec4& _color, int _level, bool _isLastLevel);
};

// The row of level cells of the current group, rebuilt from the loaded level.
class UIBonusLevelProgression : public eq::Component {
public:
    glm::vec4 completedLevelsColor{0.2f, 0.78f, 0.35f, 1};
    glm::vec4 currentLevelColor{1, 0.77f, 0.24f, 1};
    glm::vec4 incompletedLevelsColor{1, 1, 1, 0.6f};
    eq::TemplateRef bonusLevelPrefab;
    eq::Ref<eq::ui::RectTransform> bonusLevelContainer;
    // Cell width plus gap, in canvas units: the cells are laid out centred in the container.
    float cellSpacing = 104;
    std::vector<eq::Ref<UIBonusLevelElement>> bonusElementList;

    template <class V>
    void Visit(V& v) {
        FIELD(completedLevelsColor);
        FIELD(currentLevelColor);
        FIELD(incompletedLevelsColor);
        FIELD(bonusLevelPrefab);
        FIELD(bonusLevelContainer);
        FIELD(cellSpacing);
    }

    // Rebuilds the cells for the loaded level.
    void SetupUiLevelProgresion();
    // The same for a display number, the cells' way in for tests and the debug panel.
    void SetupFor(int _displayNumber);
    void Clear();
};
