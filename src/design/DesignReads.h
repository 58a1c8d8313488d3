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

// Every record read through here, once: X(Record) for each.
#define EQ_DESIGN_RECORDS(X) \
    X(AiSettings) \
    X(ArtSettings) \
    X(BossLevelSettings) \
    X(CameraDesign) \
    X(CameraSettings) \
    X(CohortDesign) \
    X(CohortSettings) \
    X(EnvironmentSettings) \
    X(GameSettings) \
    X(LevelDesignSo) \
    X(LevelSettings) \
    X(PhraseTable) \
    X(ReferencesSettings) \
    X(StoreSettings) \
    X(VibrationSettings)

#define EQ_DESIGN_READ(Record) \
    extern template std::optional<Record> eq::Resources::Read<Record>(std::string_view, std::vector<eq::AssetError>&);
EQ_DESIGN_RECORDS(EQ_DESIGN_READ)
#undef EQ_DESIGN_READ
