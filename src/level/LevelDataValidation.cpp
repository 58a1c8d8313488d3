/*
 * Checks the settings files against each other and collects each problem with its file and its
 * place in that file. ReadCohorts runs first, because the checks of designs, skins and worlds all
 * work from its list. A file that cannot be read yields no value, and the checks that depend on it
 * are passed over. The checks append to one shared list and do not stop at the first problem, so a
 * single run shows as much as it can.
 */
#include "level/LevelDataValidation.h"

#include <algorithm>
#include <map>
#include <string>

#include "design/ArtSettings.h"
#include "design/CohortDesign.h"
#include "design/DesignReads.h"
#include "design/EnvironmentSettings.h"
#include "design/GameSettings.h"
#include "design/LevelDesign.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "level/LevelDesignCheck.h"
#include "level/SkinableObject.h"
#include "level/TemplateProbe.h"

namespace {

constexpr const char* kCohorts = "Settings/Cohorts";
constexpr const char* kLevelDesigns = "Settings/LevelSettings";
constexpr const char* kArt = "Settings/ArtSettings";
constexpr const char* kEnvironment = "Settings/EnvironmentSettings";
constexpr const char* kGameSettings = "Settings/GameSettings";
constexpr const char* kGameScene = "Scenes/Game";

// Beyond anything a level could be played with: the shipped cohorts use a gravity of 25 m/s² and a
// character scale of 1.
constexpr float kStrongestGravity = 1000;
constexpr float kLargestScale = 100;

// Returns an empty optional when the read fails, so each caller must test the result before using
// it.
template <class T>
std::optional<T> ReadQuietly(const std::string& path) {
    std::vector<eq::AssetError> ignored;  // the file's own kind reports them
    return eq::Resources::Read<T>(path, ignored);
}

// What the checks need from one cohort. `file` is the path without its extension, so reports add
// ".json" to it.
struct CohortUse {
    std::string file;
    CoreDesign core;
    bool splinePath = false;
    Gameplay gameplay;
};

std::vector<CohortUse> ReadCohorts() {
    std::vector<CohortUse> cohorts;
    for (const std::string& name : eq::Resources::List(kCohorts, ".json")) {
        const std::string path = std::string(kCohorts) + "/" + name;
        // A cohort that cannot be read is left out, so the later checks neither see it nor report
        // on it.
        if (auto cohort = ReadQuietly<CohortDesign>(path))
            cohorts.push_back(
                {path, cohort->core, cohort->mechanics.movementInfo.useSplinePath, cohort->gameplay});
    }
    return cohorts;
}

// Works in two passes: the first gathers how the cohorts use each design, the second checks each
// design once against the combined use. A design shared by several cohorts is thus not reported
// once per cohort.
void CheckLevelDesigns(const std::vector<CohortUse>& cohorts, std::vector<eq::AssetError>& errors) {
    std::map<std::string, LevelDesignUse> uses;
    // Indexing enters each design with a default use, so one that no cohort names is still
    // checked. All names must be in before the cohorts are looked up, since a missing key means
    // there is no such design.
    for (const std::string& name : eq::Resources::List(kLevelDesigns, ".json")) uses[name];
    for (const CohortUse& cohort : cohorts) {
        const auto found = uses.find(cohort.core.levelSettingsName);
        if (found == uses.end()) {
            errors.push_back({cohort.file + ".json", "/core/levelSettingsName",
                              "names no level design of " + std::string(kLevelDesigns)});
            continue;
        }
        // Uses add up: one cohort with boss levels is enough to have the design checked for them.
        // A pace of 0 counts as no boss levels even when they are enabled.
        found->second.bossLevels |= cohort.core.enableBossLevel && cohort.core.bossLevelPace != 0;
        found->second.splinePath |= cohort.splinePath;
    }
    for (const auto& [name, use] : uses) {
        const std::string path = std::string(kLevelDesigns) + "/" + name;
        if (auto design = ReadQuietly<LevelDesignSo>(path))
            CheckLevelDesign(design->levelDesign, use, path, errors);
    }
}

void CheckSkinLists(const std::vector<CohortUse>& cohorts, const EnvironmentSettings& environment,
                    std::vector<eq::AssetError>& errors) {
    const auto art = ReadQuietly<ArtSettings>(kArt);
    if (!art) return;
    const std::string file = std::string(kArt) + ".json";
    for (std::size_t i = 0; i < art->artDesign.size(); ++i) {
        const ArtDesign& design = art->artDesign[i];
        bool bossLevels = false;
        // Comparing addresses shows which design GetArtDesign really picks for the cohort, so its
        // matching rule need not be repeated here. This relies on it returning a reference into
        // this same `art` object.
        for (const CohortUse& cohort : cohorts)
            if (&art->GetArtDesign(cohort.core.artSettingsName) == &design)
                bossLevels |= cohort.core.enableBossLevel && cohort.core.bossLevelPace != 0;
        const auto checkList = [&](const LevelSkin& skins, const char* field, bool required) {
            // Leads to the list inside the file: for the second design's levelSkins it is
            // /artDesign/1/levelSkins/levelSkins, and the list's first skin adds /0.
            const std::string pointer = "/artDesign/" + std::to_string(i) + "/" + field + "/levelSkins";
            if (required && skins.levelSkins.empty())
                errors.push_back({file, pointer, "needs at least one skin"});
            for (std::size_t k = 0; k < skins.levelSkins.size(); ++k) {
                const std::string& name = skins.levelSkins[k];
                bool known = false;
                // The name must match exactly, including upper and lower case.
                for (const EnvironmentDesign& skin : environment.environmentSkins)
                    known |= skin.environtmentName == name;
                if (!known)
                    errors.push_back(
                        {file, pointer + "/" + std::to_string(k), "\"" + name + "\" is no environment skin"});
            }
        };
        checkList(design.levelSkins, "levelSkins", true);
        // An empty boss list is an error only if a cohort using this design plays boss levels, but
        // the names in it are checked either way.
        checkList(design.bossLevelSkin, "bossLevelSkin", bossLevels);
    }
}

// Builds the template for inspection and looks for the component on its root. A template that does
// not load, or gives no root, counts as not skinable, so the caller reports it under the skin that
// names it.
bool IsSkinablePart(const std::string& path) {
    const eq::Template* source = eq::Resources::Load<eq::Template>(path);
    bool skinable = false;
    std::vector<eq::AssetError> ignored;  // the template's own check reports them
    if (source)
        InspectTemplate(*source, ignored, [&](const eq::GameObject* root) {
            skinable = root && root->GetComponent<SkinableObject>();
        });
    return skinable;
}

void CheckSkinAssets(const EnvironmentSettings& environment, std::vector<eq::AssetError>& errors) {
    const std::string file = std::string(kEnvironment) + ".json";
    for (std::size_t i = 0; i < environment.environmentSkins.size(); ++i) {
        const EnvironmentDesign& skin = environment.environmentSkins[i];
        const std::string pointer = "/environmentSkins/" + std::to_string(i);
        const auto checkMaterial = [&](const std::string& path, const std::string& at) {
            // The load itself is the test: a path passes only if it yields a material.
            if (!eq::Resources::Load<eq::Material>(path))
                errors.push_back({file, at, "\"" + path + "\" is no material"});
        };
        for (std::size_t k = 0; k < skin.skinMaterials.size(); ++k)
            checkMaterial(skin.skinMaterials[k], pointer + "/skinMaterials/" + std::to_string(k));
        // An empty skybox path means none is set and is passed over, while entries of
        // skinMaterials are looked up whatever they hold.
        if (!skin.skyboxMaterial.empty()) checkMaterial(skin.skyboxMaterial, pointer + "/skyboxMaterial");
        for (std::size_t k = 0; k < skin.androidSkinPrefabsOverrides.size(); ++k) {
            const std::string& path = skin.androidSkinPrefabsOverrides[k];
            if (!IsSkinablePart(path))
                errors.push_back({file, pointer + "/androidSkinPrefabsOverrides/" + std::to_string(k),
                                  "\"" + path + "\" is no template whose root carries a SkinableObject"});
        }
    }
}

// Looks only for the file and does not read it, so a file with broken content still counts as
// present.
bool Exists(const char* path) {
    return eq::Resources::FindFile(path, {".json"}).has_value();
}

// What the game cannot start without: its scene, its settings, a cohort (the main one above all) and
// an art design.
void CheckEssentials(std::vector<eq::AssetError>& errors) {
    if (!Exists(kGameScene))
        errors.push_back({std::string(kGameScene) + ".json", "", "missing: the game's scene"});
    if (!Exists(kGameSettings)) {
        // Absent and unreadable settings are kept apart: only absence is reported here, and the
        // main cohort is checked only when the settings could be read.
        errors.push_back({std::string(kGameSettings) + ".json", "", "missing: the game's settings"});
    } else if (const auto settings = ReadQuietly<GameSettings>(kGameSettings)) {
        const std::vector<std::string> names = eq::Resources::List(kCohorts, ".json");
        // The main cohort is compared with the file names in the folder, so a cohort file that
        // exists but cannot be read still counts as found.
        if (std::find(names.begin(), names.end(), settings->mainCohort) == names.end())
            errors.push_back({std::string(kGameSettings) + ".json", "/mainCohort",
                              "\"" + settings->mainCohort + "\" names no cohort of " + kCohorts});
    }
    // Counts files, not the cohorts that could be read, so broken cohort files do not also raise
    // this error.
    if (eq::Resources::List(kCohorts, ".json").empty())
        errors.push_back({std::string(kCohorts), "", "no cohort: the game needs at least one"});
    if (const auto art = ReadQuietly<ArtSettings>(kArt); art && art->artDesign.empty())
        errors.push_back({std::string(kArt) + ".json", "/artDesign", "needs at least one art design"});
}

// Written so that NaN fails too.
bool Within(float value, float least, float most) {
    return value >= least && value <= most;
}

void CheckCohortWorlds(const std::vector<CohortUse>& cohorts, std::vector<eq::AssetError>& errors) {
    for (const CohortUse& cohort : cohorts) {
        const std::string file = cohort.file + ".json";
        for (int axis = 0; axis < 3; ++axis) {
            const std::string index = "/" + std::to_string(axis);
            // Each axis is tested by itself and both limits are allowed: -25 on axis 1 passes,
            // while 1000.5 there is reported at /gameplay/gravity/1.
            if (!Within(cohort.gameplay.gravity[axis], -kStrongestGravity, kStrongestGravity))
                errors.push_back(
                    {file, "/gameplay/gravity" + index,
                     "a gravity must be within ±" + std::to_string(int(kStrongestGravity)) + " m/s²"});
            // Above 0: a character of no size has no body to balance.
            const float scale = cohort.gameplay.playerStartScale[axis];
            // The negated comparison also catches NaN, which `scale <= 0` would let through. A
            // scale of 100 passes; 0 and 100.5 do not.
            if (!(scale > 0) || scale > kLargestScale)
                errors.push_back(
                    {file, "/gameplay/playerStartScale" + index,
                     "a scale must be above 0 and at most " + std::to_string(int(kLargestScale))});
        }
    }
}

}  // namespace

std::vector<eq::AssetError> ValidateLevelData() {
    std::vector<eq::AssetError> errors;
    const std::vector<CohortUse> cohorts = ReadCohorts();
    CheckEssentials(errors);
    CheckCohortWorlds(cohorts, errors);
    CheckLevelDesigns(cohorts, errors);
    // Both skin checks compare against the environment skins, so without readable environment
    // settings neither can run.
    if (const auto environment = ReadQuietly<EnvironmentSettings>(kEnvironment)) {
        CheckSkinLists(cohorts, *environment, errors);
        CheckSkinAssets(*environment, errors);
    }
    return errors;
}
