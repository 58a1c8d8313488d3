#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/CameraDesign.h"
#include "design/CohortRecords.h"
#include "design/Incrementals.h"
#include "design/LevelDesign.h"
#include "design/Mechanics.h"
#include "design/ProtoInfos.h"
#include "design/UISettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/Reflect.h"

// One complete design configuration of the game, an asset at "Settings/Cohorts/<name>". The ten
// records are the asset; the six designs after them are resolved by SetupCohort from the names in
// `core` and are not read from the file.
struct CohortDesign {
    CoreDesign core;
    Gameplay gameplay;
    Mechanics mechanics;
    ProtoInfos protoVariables;
    PlayerEffects playerEffects;
    FeverSettings feverSettings;
    FinishSettings finish;
    UISettings uiSettings;
    ScoringSettings scoring;
    Incrementals incrementals;

    // Empty until resolved, and empty when the catalogue does not hold the name.
    std::optional<LevelDesign> levelDesign;
    std::optional<ArtDesign> artDesign;
    // Nothing resolves it; boss levels use the level design's range lists.
    std::optional<BossLevelDesign> bossLevelDesign;
    std::optional<CameraDesign> cameraDesign;
    std::optional<VibrationDesign> vibrationDesign;
    std::optional<AiDesign> aiDesign;

    // The asset's name; a working copy carries it with "(Clone)" after it. Not read from the file.
    std::string name;

    // The name up to its first "(", so an asset and its copies share one cohort name.
    std::string CohortName() const { return CohortNameOf(name); }
    static std::string CohortNameOf(std::string_view _assetName);

    // Resolves the named designs from their catalogues, then announces onCohortLoaded.
    void SetupCohort();
    void SetCamera(std::string_view _cameraName);
    // The template of the selected character. With none selected yet, the default character is
    // selected and unlocked first.
    const std::string& defaultCharacterPrefab() const;

    int GetCoinsPerHour(int _upgradeLevel) const { return incrementals.GetCoinsPerHour(_upgradeLevel); }
    int GetUpgradeCost(int _nextLevel) const { return incrementals.GetUpgradeCost(_nextLevel); }

    template <class V>
    void Visit(V& v) {
        FIELD(core);
        FIELD(gameplay);
        FIELD(mechanics);
        FIELD(protoVariables);
        FIELD(playerEffects);
        FIELD(feverSettings);
        FIELD(finish);
        FIELD(uiSettings);
        FIELD(scoring);
        FIELD(incrementals);
    }
};
