#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

// The design records are read from JSON in one place, DesignReads.cpp: a source that loads one of them
// includes this and calls the reader compiled there instead of compiling its own copy of it.
struct AiSettings;
struct ArtSettings;
struct BossLevelSettings;
struct CameraDesign;
struct CameraSettings;
struct CohortDesign;
struct CohortSettings;
struct EnvironmentSettings;
struct GameSettings;
struct LevelDesignSo;
struct LevelSettings;
struct PhraseTable;
struct ReferencesSettings;
struct StoreSettings;
struct VibrationSettings;

#define EQ_DESIGN_READ(Record) \
    extern template std::optional<Record> eq::Resources::Read<Record>(std::string_view, std::vector<eq::AssetError>&);
EQ_DESIGN_READ(AiSettings)
EQ_DESIGN_READ(ArtSettings)
EQ_DESIGN_READ(BossLevelSettings)
EQ_DESIGN_READ(CameraDesign)
EQ_DESIGN_READ(CameraSettings)
EQ_DESIGN_READ(CohortDesign)
EQ_DESIGN_READ(CohortSettings)
EQ_DESIGN_READ(EnvironmentSettings)
EQ_DESIGN_READ(GameSettings)
EQ_DESIGN_READ(LevelDesignSo)
EQ_DESIGN_READ(LevelSettings)
EQ_DESIGN_READ(PhraseTable)
EQ_DESIGN_READ(ReferencesSettings)
EQ_DESIGN_READ(StoreSettings)
EQ_DESIGN_READ(VibrationSettings)
#undef EQ_DESIGN_READ
