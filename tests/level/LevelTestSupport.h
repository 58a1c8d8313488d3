/*
 * Builds tiny layer templates as JSON text and gives level tests a fixture that starts and ends
 * with saved state cleared. A test describes a layer with a LayerFixture, WriteLayer turns it into
 * a resource file, and Design refers to such files by path before InstallCohort makes the design
 * the loaded one. The link between them is the name: a layer written as "S" becomes Layers/S.json,
 * which the design knows as "Layers/S".
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "engine/anim/Spline.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level/LayerTypes.h"
#include "level/LevelComponents.h"
#include "support/CallLog.h"

namespace level_test {

// One layer template made of plain objects: a Layer whose end point lies `length` ahead (or where
// `end` says), an optional corner trigger and an optional path.
struct LayerFixture {
    std::string name;
    float length = 10;
    LayerCornerType corner = LayerCornerType::None;
    std::vector<eq::SplineNode> path;
    // When false the root gets an empty component list, but its EndPoint child is still written.
    bool withLayer = true;
    std::optional<glm::vec3> end;
};

// std::to_string writes six decimals, so 10 becomes 10.000000 and anything finer than a millionth
// is lost.
inline std::string Vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The children text starts with EndPoint, so the optional parts below can each open with a comma.
// With length 10 and no `end`, EndPoint lies at (0, 0, 10); a set `end` makes `length` irrelevant.
inline std::string LayerJson(const LayerFixture& layer) {
    std::string children =
        R"({"name": "EndPoint", "position": )" + Vec(layer.end.value_or(glm::vec3(0, 0, layer.length))) + "}";
    if (layer.corner != LayerCornerType::None)
        children +=
            std::string(
                R"(, {"name": "Corner", "components": [{"type": "LayerCornerTrigger", "cornerType": ")") +
            (layer.corner == LayerCornerType::Right ? "Right" : "Left") + R"("}]})";
    if (!layer.path.empty()) {
        std::string nodes;
        for (const eq::SplineNode& node : layer.path)
            nodes += (nodes.empty() ? "" : ", ") + std::string(R"({"position": )") + Vec(node.position) +
                     R"(, "direction": )" + Vec(node.direction) + "}";
        children += R"(, {"name": "Path", "components": [{"type": "SplinePath", "nodes": [)" + nodes + "]}]}";
    }
    const std::string components = layer.withLayer ? R"([{"type": "Layer", "endPoint": "EndPoint"}])" : "[]";
    return R"({"components": )" + components + R"(, "children": [)" + children + "]}";
}

// A clean store, registry and saved progress, private resources holding the test's templates, a
// scene, and a cohort whose level design each test writes.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLevelComponents();
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        // A fixed seed makes the random draws repeat from run to run. A derived fixture that
        // overrides SetUp has to call this one first.
        eq::Random::InitState(11);
        resources.Write("Settings/StoreSettings.json", "{}");
        resources.Write("Settings/CohortSettings.json", "{}");
        resources.Write("Settings/EnvironmentSettings.json",
                        R"({"environmentSkins": [{"environtmentName": "Plain"}]})");
    }
    void TearDown() override {
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }

    void WriteLayer(const LayerFixture& layer) {
        resources.Write("Layers/" + layer.name + ".json", LayerJson(layer));
    }
    void WriteLayers(std::initializer_list<const char*> names, float length = 10) {
        // The fields left out keep their defaults: a Layer component, no corner and no path.
        for (const char* name : names) WriteLayer({name, length});
    }

    // A level design with start "Layers/S" and finish "Layers/F" (boss: "Layers/BS", "Layers/BF"), one
    // length and one range record for every level.
    static LevelDesign Design(int length, int front, int back) {
        LevelDesign design;
        design.frontLayerNumber = front;
        design.backLayerNumber = back;
        design.startLayer = {"Layers/S"};
        design.finishLayer = {"Layers/F"};
        design.bossStartLayer = {"Layers/BS"};
        design.bossFinishLayer = {"Layers/BF"};
        // The records run from level 1 to 1000, so a test should stay inside that span.
        design.lengthSettings = {{1, 1000, length, 0, 0}};
        design.rangeSettings.resize(1);
        design.rangeSettings[0].endLevel = 1000;
        design.speedSettings = {{1, 1000, 8, 1, {}}};
        return design;
    }

    CohortDesign& InstallCohort(LevelDesign design) {
        CohortDesign cohort;
        cohort.levelDesign = std::move(design);
        cohort.artDesign = ArtDesign{};
        // "Plain" is the one skin that SetUp writes to the environment settings; the two names
        // have to stay the same.
        cohort.artDesign->levelSkins.levelSkins = {"Plain"};
        cohort.artDesign->bossLevelSkin.levelSkins = {"Plain"};
        DesignData::CohortSettings().loadedCohort = std::move(cohort);
        // Refers to the cohort held by DesignData, not to the local one that was moved from, so a
        // test can go on changing it.
        return *DesignData::LoadedCohort();
    }

    eq::test::TempResources resources;
    eq::test::SceneContext context;
};

}  // namespace level_test
