#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelDataValidation.h"

namespace {

using level_test::LevelFixture;

class LevelDataValidation : public LevelFixture {};

// Design files that read well one by one but do not fit together.
TEST_F(LevelDataValidation, CrossFileChecksFollowTheCohortsThatUseEachDesign) {
    WriteLayers({"S", "F", "A"});
    resources.Write("Settings/Cohorts/Lost.json", R"({"core": {"levelSettingsName": "Nowhere"}})");
    resources.Write("Settings/Cohorts/Path.json",
                    R"({"core": {"levelSettingsName": "Plain", "artSettingsName": "Art",
        "enableBossLevel": true, "bossLevelPace": 5}, "mechanics": {"movementInfo": {"useSplinePath": true}}})");
    resources.Write("Settings/LevelSettings/Plain.json", R"({"levelDesign": {
        "startLayer": ["Layers/S"], "finishLayer": ["Layers/F"], "bossStartLayer": [], "bossFinishLayer": ["Layers/F"],
        "lengthSettings": [{"startLevel": 1, "endLevel": 10, "baseLength": 0}],
        "rangeSettings": [{"startLevel": 1, "endLevel": 10}],
        "speedSettings": [{"startLevel": 1, "endLevel": 10, "levelSpeed": 8}]}})");
    resources.Write("Settings/ArtSettings.json", R"({"artDesign": [
        {"artDesignName": "Art", "levelSkins": {"levelSkins": ["Day", "Moon"]}, "bossLevelSkin": {"levelSkins": []}},
        {"artDesignName": "Unused", "levelSkins": {"levelSkins": []}}]})");
    resources.Write("Settings/EnvironmentSettings.json", R"({"environmentSkins": [{"environtmentName": "Day",
        "skinMaterials": ["Materials/Nope"], "skyboxMaterial": "Materials/Sky",
        "androidSkinPrefabsOverrides": ["Layers/A", "Layers/Gone"]}]})");
    resources.Write("Materials/Sky.json", R"({"shader": "Sky"})");

    std::vector<std::string> lines;
    for (const eq::AssetError& error : ValidateLevelData()) lines.push_back(error.ToString());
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

}  // namespace
