/*
 * Writes design files into the fixture's resources and compares the errors ValidateLevelData
 * returns, as text, with the expected list. The first test puts down files that contradict one
 * another and shows that what a cohort switches on decides which checks its level design must
 * pass. The second starts each case from a sound set, replaces or removes one file, and looks at
 * the essential files and the limits on gravity and scale. Both compare whole lists, so a missing,
 * extra or reordered error fails them.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelDataValidation.h"

namespace {

using level_test::LevelFixture;

class LevelDataValidation : public LevelFixture {
protected:
    // What every game needs besides the designs under test, sound.
    void WriteEssentials() {
        resources.Write("Scenes/Game.json", "{}");
        resources.Write("Settings/GameSettings.json", R"({"mainCohort": "Path"})");
    }
    // Keeps the order of the report. A broken value reads "file: pointer: message", and a fault of
    // a whole file has no pointer.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const eq::AssetError& error : ValidateLevelData()) lines.push_back(error.ToString());
        return lines;
    }
};

// Design files that read well one by one but do not fit together.
TEST_F(LevelDataValidation, CrossFileChecksFollowTheCohortsThatUseEachDesign) {
    // The settings written here name "Path" as the main cohort, so Path.json below has to exist,
    // or an error at /mainCohort would join the list.
    WriteEssentials();
    WriteLayers({"S", "F", "A"});
    // No level design is called "Nowhere". The scale is within its limits, so the missing design
    // is the one error this cohort adds.
    resources.Write(
        "Settings/Cohorts/Lost.json",
        R"({"core": {"levelSettingsName": "Nowhere"}, "gameplay": {"playerStartScale": [1, 1, 1]}})");
    // This cohort turns on both boss levels and the spline path. That is why Plain, the design it
    // names, is checked for its boss lists and for a SplinePath on its layers.
    resources.Write("Settings/Cohorts/Path.json",
                    R"({"core": {"levelSettingsName": "Plain", "artSettingsName": "Art",
        "enableBossLevel": true, "bossLevelPace": 5}, "mechanics": {"movementInfo": {"useSplinePath": true}},
        "gameplay": {"playerStartScale": [1, 1, 1]}})");
    // The base length of 0 means no level has an ordinary layer, so the range record may go
    // without first layers and adds no error.
    resources.Write("Settings/LevelSettings/Plain.json", R"({"levelDesign": {
        "startLayer": ["Layers/S"], "finishLayer": ["Layers/F"], "bossStartLayer": [], "bossFinishLayer": ["Layers/F"],
        "lengthSettings": [{"startLevel": 1, "endLevel": 10, "baseLength": 0}],
        "rangeSettings": [{"startLevel": 1, "endLevel": 10}],
        "speedSettings": [{"startLevel": 1, "endLevel": 10, "levelSpeed": 8}]}})");
    // "Day" is defined in the environment settings below and "Moon" is not. "Unused" is named by
    // no cohort, yet its empty skin list is reported all the same; it has no bossLevelSkin, and
    // that raises nothing.
    resources.Write("Settings/ArtSettings.json", R"({"artDesign": [
        {"artDesignName": "Art", "levelSkins": {"levelSkins": ["Day", "Moon"]}, "bossLevelSkin": {"levelSkins": []}},
        {"artDesignName": "Unused", "levelSkins": {"levelSkins": []}}]})");
    // Layers/A exists as a template but carries no SkinableObject, and Layers/Gone does not exist;
    // both get the same message. The skybox material resolves because Sky.json is written below.
    resources.Write("Settings/EnvironmentSettings.json", R"({"environmentSkins": [{"environtmentName": "Day",
        "skinMaterials": ["Materials/Nope"], "skyboxMaterial": "Materials/Sky",
        "androidSkinPrefabsOverrides": ["Layers/A", "Layers/Gone"]}]})");
    resources.Write("Materials/Sky.json", R"({"shader": "Sky"})");

    const std::vector<std::string> lines = Lines();
    // Errors come cohorts first, then level designs, art and environment.
    const std::vector<std::string> expected{
        "Settings/Cohorts/Lost.json: /core/levelSettingsName: names no level design of "
        "Settings/LevelSettings",
        "Settings/LevelSettings/Plain.json: /levelDesign/startLayer/0: \"Layers/S\" has no SplinePath, which "
        "the spline path needs",
        "Settings/LevelSettings/Plain.json: /levelDesign/finishLayer/0: \"Layers/F\" has no SplinePath, "
        "which the spline path needs",
        "Settings/LevelSettings/Plain.json: /levelDesign/bossStartLayer: needs at least one layer template",
        "Settings/LevelSettings/Plain.json: /levelDesign/bossFinishLayer/0: \"Layers/F\" has no SplinePath, "
        "which the spline path needs",
        "Settings/ArtSettings.json: /artDesign/0/levelSkins/levelSkins/1: \"Moon\" is no environment skin",
        "Settings/ArtSettings.json: /artDesign/0/bossLevelSkin/levelSkins: needs at least one skin",
        "Settings/ArtSettings.json: /artDesign/1/levelSkins/levelSkins: needs at least one skin",
        "Settings/EnvironmentSettings.json: /environmentSkins/0/skinMaterials/0: \"Materials/Nope\" is no "
        "material",
        "Settings/EnvironmentSettings.json: /environmentSkins/0/androidSkinPrefabsOverrides/0: \"Layers/A\" "
        "is no "
        "template whose root carries a SkinableObject",
        "Settings/EnvironmentSettings.json: /environmentSkins/0/androidSkinPrefabsOverrides/1: "
        "\"Layers/Gone\" is no "
        "template whose root carries a SkinableObject",
    };
    EXPECT_EQ(lines, expected);
}

// What the game cannot start without, and worlds no character could play in.
TEST_F(LevelDataValidation, EssentialFilesAndCohortWorldsAreChecked) {
    const char* sound = R"({"core": {"levelSettingsName": "Plain"},
        "gameplay": {"gravity": [0, -25, 0], "playerStartScale": [1, 1, 1]}})";
    // One change can raise several errors: without Main.json the main cohort's name leads nowhere
    // and the cohort folder is empty as well, so that case expects two lines.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // written over the sound set; "" removes
        std::vector<std::string> expected;
    } cases[] = {
        {"sound", {}, {}},
        {"no scene", {{"Scenes/Game.json", ""}}, {"Scenes/Game.json: missing: the game's scene"}},
        {"no settings",
         {{"Settings/GameSettings.json", ""}},
         {"Settings/GameSettings.json: missing: the game's settings"}},
        {"no cohort",
         {{"Settings/Cohorts/Main.json", ""}},
         {"Settings/GameSettings.json: /mainCohort: \"Main\" names no cohort of Settings/Cohorts",
          "Settings/Cohorts: no cohort: the game needs at least one"}},
        {"a main cohort that is not there",
         {{"Settings/GameSettings.json", R"({"mainCohort": "Mian"})"}},
         {"Settings/GameSettings.json: /mainCohort: \"Mian\" names no cohort of Settings/Cohorts"}},
        {"no art design",
         {{"Settings/ArtSettings.json", R"({"artDesign": []})"}},
         {"Settings/ArtSettings.json: /artDesign: needs at least one art design"}},
        {"a crushing gravity and a character of no size",
         {{"Settings/Cohorts/Main.json", R"({"core": {"levelSettingsName": "Plain"},
            "gameplay": {"gravity": [0, -3e38, 0], "playerStartScale": [1, 0, 1e30]}})"}},
         {"Settings/Cohorts/Main.json: /gameplay/gravity/1: a gravity must be within ±1000 m/s²",
          "Settings/Cohorts/Main.json: /gameplay/playerStartScale/1: a scale must be above 0 and at most 100",
          "Settings/Cohorts/Main.json: /gameplay/playerStartScale/2: a scale must be above 0 and at most "
          "100"}},
    };
    // The layers and the level design are written once, since no case touches them.
    WriteLayers({"S", "F", "A"});
    // A level of one layer needs a first layer and no pool to draw from, so this range record is
    // sound with firstLayers alone.
    resources.Write("Settings/LevelSettings/Plain.json", R"({"levelDesign": {
        "startLayer": ["Layers/S"], "finishLayer": ["Layers/F"],
        "lengthSettings": [{"startLevel": 1, "endLevel": 10, "baseLength": 1}],
        "rangeSettings": [{"startLevel": 1, "endLevel": 10, "settings": {"firstLayers": ["Layers/A"]}}],
        "speedSettings": [{"startLevel": 1, "endLevel": 10, "levelSpeed": 8}]}})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the four files a case may replace or remove, so that nothing carries over from
        // the case before.
        resources.Write("Scenes/Game.json", "{}");
        resources.Write("Settings/GameSettings.json", R"({"mainCohort": "Main"})");
        resources.Write("Settings/Cohorts/Main.json", sound);
        resources.Write("Settings/ArtSettings.json", R"({"artDesign": [{"artDesignName": "Art",
            "levelSkins": {"levelSkins": ["Plain"]}}]})");
        for (const auto& [file, text] : c.files) {
            // The first character of an empty string is its terminator, which counts as false and
            // leads to the removal.
            if (*text)
                resources.Write(file, text);
            else
                std::filesystem::remove(resources.resources() / file);
        }
        // The "sound" case expects an empty list, which proves that the errors of the other cases
        // come from their own change.
        EXPECT_EQ(Lines(), c.expected);
    }
}

}  // namespace
