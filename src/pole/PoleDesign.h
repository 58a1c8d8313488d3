#pragma once
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/ProtoInfos.h"

// The loaded cohort's pole and rail values; the record's own defaults before a cohort is loaded.
inline const ProtoInfos& PoleProtoInfos() {
    static const ProtoInfos defaults;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->protoVariables : defaults;
}
