/*
 * Builds a row of level cells around the level being played. The loaded level's display number and
 * the cohort's boss pace give a first and last number, and SetupFor makes one prefab cell for each
 * number between them. Each cell is placed, coloured by how its number compares with the current
 * one, and kept in bonusElementList. Clear uses that list to remove the old row before the next is
 * built.
 */
#include "ui/pages/UIBonusLevelProgression.h"

#include <string>

#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "ui/pages/PageHelpers.h"

BonusLevelGroup BonusLevelGroupOf(int _bossLevelPace, int _displayNumber) {
    if (_bossLevelPace <= 0) return {};
    const int p = _bossLevelPace;
    const int q = _displayNumber / p;
    const int r = _displayNumber - q * p;
    // An exact multiple of the pace closes its own group instead of opening the next. With a pace
    // of 5, level 10 has q = 2 and r = 0 and gives 6 to 10; level 7 has q = 1 and r = 2 and gives
    // the same group.
    if (r == 0) return {p * (q - 1) + 1, p * q};
    return {p * q + 1, p * (q + 1)};
}

void UIBonusLevelElement::SetupLevelElement(const glm::vec4& _color, int _level, bool _isLastLevel) {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const bool bossLevels = cohort && cohort->core.enableBossLevel;
    SetActiveIfSet(normalLevelContainer, !_isLastLevel);
    SetActiveIfSet(bonusLevelContainer, _isLastLevel && bossLevels);
    SetActiveIfSet(normalLevelWithoutBonus, _isLastLevel && !bossLevels);
    if (background) background->color = _color;
    // Both texts get the number whichever container is on, so neither is left with the prefab's
    // own text.
    const std::string number = std::to_string(_level);
    if (level) level->text = number;
    if (levelWithoutBonus) levelWithoutBonus->text = number;
}

void UIBonusLevelProgression::SetupUiLevelProgresion() {
    const LevelManager* levels = LevelManager::Instance();
    const int display = levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->displayIndex() : 1;
    SetupFor(display);
}

void UIBonusLevelProgression::SetupFor(int _displayNumber) {
    // Runs before the early return below, so a cohort without a pace ends with an empty row rather
    // than the previous level's cells.
    Clear();
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const int pace = cohort ? cohort->core.bossLevelPace : 0;
    const BonusLevelGroup group = BonusLevelGroupOf(pace, _displayNumber);
    if (group.empty() || bonusLevelPrefab.empty()) return;
    eq::Transform* parent = bonusLevelContainer ? bonusLevelContainer->transform() : transform();
    const int count = group.last - group.first + 1;
    for (int n = group.first; n <= group.last; ++n) {
        eq::GameObject* cell = eq::Instantiate(bonusLevelPrefab, parent);
        if (!cell) return;
        cell->SetActive(true);
        const int index = n - group.first;
        // Offsets are symmetric around 0: five cells at a spacing of 104 land at -208, -104, 0,
        // 104 and 208. The prefab's own y is kept.
        if (auto* rect = cell->GetComponent<eq::ui::RectTransform>())
            rect->SetAnchoredPosition(
                {(static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * cellSpacing,
                 rect->anchoredPosition().y});
        auto* element = cell->GetComponent<UIBonusLevelElement>();
        if (!element) continue;
        const glm::vec4& color = n == _displayNumber  ? currentLevelColor
                                 : n < _displayNumber ? completedLevelsColor
                                                      : incompletedLevelsColor;
        // A group holds exactly as many cells as the pace, so the cell whose position counted from
        // 1 equals the pace is the last one.
        element->SetupLevelElement(color, n, index + 1 == pace);
        bonusElementList.emplace_back(element);
    }
}

void UIBonusLevelProgression::Clear() {
    for (const eq::Ref<UIBonusLevelElement>& element : bonusElementList) {
        if (!element) continue;
        // Hidden at once: the object itself leaves at the end of the frame, after this frame's drawing.
        element->gameObject()->SetActive(false);
        if (eq::Scene* scene = element->gameObject()->scene()) scene->Destroy(element->gameObject());
    }
    bonusElementList.clear();
}
