#pragma once
#include "design/ArtSettings.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"

// The loaded cohort's art values; the construction defaults before a cohort (or its art) is loaded.
inline const ArtDesign& LoadedArtDesign() {
    static const ArtDesign defaults;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort && cohort->artDesign ? *cohort->artDesign : defaults;
}
