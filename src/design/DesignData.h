#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"

struct GameSettings;
struct CohortSettings;
struct CohortDesign;
struct LevelSettings;
struct EnvironmentSettings;
struct ArtSettings;
struct BossLevelSettings;
struct CameraSettings;
struct StoreSettings;
struct VibrationSettings;
struct ReferencesSettings;
struct AiSettings;

// The registry of the top-level design assets. Each is loaded on first use and cloned once; the
// clone is the working copy for the rest of the run, so run-time changes (debug tools, the cohort
// choice) land on it and the loaded asset stays as it was read. An asset that fails to load is
// logged (with its errors) and replaced by a newly constructed record.
class DesignData {
public:
    static ::GameSettings& Settings();                    // "Settings/GameSettings"
    static ::CohortSettings& CohortSettings();            // "Settings/CohortSettings"
    static ::LevelSettings& LevelSettings();              // "Settings/LevelSettings"
    static ::EnvironmentSettings& EnvironmentSettings();  // "Settings/EnvironmentSettings"
    static ::ArtSettings& ArtDesign();                    // "Settings/ArtSettings"
    static ::BossLevelSettings& BossLevelSettings();      // "Settings/BossLevelSettings"
    static ::CameraSettings& CameraSettings();            // "Settings/CameraSettings"
    static ::StoreSettings& StoreSettings();              // "Settings/StoreSettings"
    static ::VibrationSettings& VibrationSettings();      // "Settings/VibrationSettings"
    static ::ReferencesSettings& ReferencesSettings();    // "Settings/ReferencesSettings"
    static ::AiSettings& AiSettings();                    // "Settings/AiSettings"

    // The cohort in use, or nullptr before one has been loaded.
    static CohortDesign* LoadedCohort();

    // Reads a design file under "Settings" afresh (a settings asset, a cohort, a level design, a camera
    // design) and, when it reads without an error, puts it in the cache; a settings asset's working copy
    // becomes a copy of it, keeping the cohort in use. False, with everything as it was and the errors
    // appended, when it does not read or the path is no design file.
    static bool ReloadAsset(std::string_view path, std::vector<eq::AssetError>& errors);

    // Drops every working copy, so the next access loads afresh (tests start from a clean registry).
    static void ResetForTests();
};
