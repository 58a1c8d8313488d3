/*
 * Compiles the JSON reader of each design record once, to match the extern declarations in
 * DesignReads.h.
 */
#include "design/DesignReads.h"

#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/CameraDesign.h"
#include "design/CameraSettings.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/EnvironmentSettings.h"
#include "design/GameSettings.h"
#include "design/LevelDesign.h"
#include "design/LevelSettings.h"
#include "design/Phrases.h"
#include "design/ReferencesSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"

// Instantiating a reader needs the complete record type, so a record added to the list needs its
// header included above.
#define EQ_DESIGN_READ(Record) \
    template std::optional<Record> eq::Resources::Read<Record>(std::string_view, std::vector<eq::AssetError>&);
EQ_DESIGN_RECORDS(EQ_DESIGN_READ)
#undef EQ_DESIGN_READ
