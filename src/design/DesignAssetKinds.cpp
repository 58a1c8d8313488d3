/*
 * Pairs each design path with the record type its file holds, in the engine's AssetKinds table. A
 * path without a closing slash names one settings file, while a path ending in a slash stands for
 * a folder whose files share one type.
 */
#include "design/DesignAssetKinds.h"

#include "design/GameSettings.h"
#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/CameraSettings.h"
#include "design/CohortSettings.h"
#include "design/DesignReads.h"
#include "design/EnvironmentSettings.h"
#include "design/LevelSettings.h"
#include "design/Phrases.h"
#include "design/ReferencesSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/AssetKinds.h"

void RegisterDesignAssetKinds() {
    using eq::AssetKinds;
    AssetKinds::Register<GameSettings>("Settings/GameSettings");
    AssetKinds::Register<CohortSettings>("Settings/CohortSettings");
    AssetKinds::Register<CohortDesign>("Settings/Cohorts/");
    AssetKinds::Register<LevelSettings>("Settings/LevelSettings");
    // The closing slash tells the level designs in this folder from the settings file of the same
    // name registered just above.
    AssetKinds::Register<LevelDesignSo>("Settings/LevelSettings/");
    AssetKinds::Register<EnvironmentSettings>("Settings/EnvironmentSettings");
    AssetKinds::Register<ArtSettings>("Settings/ArtSettings");
    AssetKinds::Register<BossLevelSettings>("Settings/BossLevelSettings");
    AssetKinds::Register<CameraSettings>("Settings/CameraSettings");
    AssetKinds::Register<CameraDesign>("Settings/Cameras/");
    AssetKinds::Register<StoreSettings>("Settings/StoreSettings");
    AssetKinds::Register<VibrationSettings>("Settings/VibrationSettings");
    AssetKinds::Register<ReferencesSettings>("Settings/ReferencesSettings");
    AssetKinds::Register<AiSettings>("Settings/AiSettings");
    // Phrase tables lie outside "Settings", and DesignData::ReloadAsset has no branch for them, so
    // it refuses their paths.
    AssetKinds::Register<PhraseTable>("Phrases/");
}
