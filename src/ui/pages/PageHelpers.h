#pragma once
#include "design/DesignData.h"
#include "design/CohortDesign.h"
#include "design/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

// The loaded cohort's UI choices; the construction defaults before any cohort is loaded.
inline const UISettings& LoadedUISettings() {
    static const UISettings defaults;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->uiSettings : defaults;
}

inline void SetActiveIfSet(const eq::Ref<eq::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
