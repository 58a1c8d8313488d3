/*
 * Tests how an environment skin is chosen for a level and how it changes fog, sky, materials and
 * layer parts. The fixture writes a small skin catalogue with its assets as JSON and installs a
 * cohort whose lists name the skins for ordinary and boss levels. The choice depends on an index
 * and a level kept in the preference store, so it carries over between calls and between managers.
 * Later tests go through the level manager or apply one skin directly to a layer or a part.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "LevelTestSupport.h"
#include "design/EnvironmentSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "level/EnvironmentSkinManager.h"
#include "level/Layer.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/SkinableObject.h"

namespace {

using level_test::LevelFixture;

// Skins A, B, C, two boss skins and a debug skin; A dresses "Wood" and replaces "Tree".
class EnvironmentSkinTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The spelling environtmentName matches the field the tests read, so it has to stay as it
        // is in the JSON.
        resources.Write("Settings/EnvironmentSettings.json", R"({"environmentSkins": [
            {"environtmentName": "A", "skinMaterials": ["Materials/Skins/A/Wood"], "skyboxMaterial": "Materials/Skies/A",
             "androidSkinPrefabsOverrides": ["Layers/Skins/A/Tree"],
             "enableFog": true, "fogMode": "Linear", "fogColor": "#336699", "linearFogStart": 12, "linearFogEnd": 80},
            {"environtmentName": "B"}, {"environtmentName": "C"},
            {"environtmentName": "Boss1"}, {"environtmentName": "Boss2"},
            {"environtmentName": "Dbg", "isDebugSkin": true}]})");
        resources.Write("Materials/Skins/A/Wood.json", R"({"color": "#FF0000"})");
        // The file gives no name, so the name "A" expected of the skybox later comes from the
        // path.
        resources.Write("Materials/Skies/A.json", R"({"shader": "Sky", "topColor": "#0000FF"})");
        // The Leaves child is what tells this replacement from the original part, which is also
        // called Tree.
        resources.Write("Layers/Skins/A/Tree.json",
                        R"({"components": [{"type": "SkinableObject"}], "children": [{"name": "Leaves"}]})");
        WriteLayers({"S", "F"});
        LevelDesign design = Design(0, 3, 1);
        CohortDesign& cohort = InstallCohort(design);
        // The flag in front of each list turns cycling on; the random test switches it off for the
        // ordinary levels.
        cohort.artDesign->levelSkins = {true, {"A", "B", "C"}};
        cohort.artDesign->bossLevelSkin = {true, {"Boss1", "Boss2"}};
    }

    std::string Choose(EnvironmentSkinManager& skins, int levelIndex, bool useDebug = false) {
        skins.LoadSkin(LevelLoadedInfo(levelIndex), useDebug);
        // The word "none" keeps a missing skin readable in a failed comparison instead of
        // following a null pointer.
        return skins.environmentSkin ? skins.environmentSkin->environtmentName : "none";
    }
};

// The index goes up by one for each new level and is taken modulo the list size: 1 gives B, 2
// gives C and 3 mod 3 = 0 gives A. Loading the same level again leaves it alone.
TEST_F(EnvironmentSkinTest, CyclingStartsAfterTheSavedIndexAndARetryKeepsTheSkin) {
    EnvironmentSkinManager skins;
    EXPECT_EQ(skins.SkinIndex(), 0);
    // With -1 for no level yet, the first load of level 0 is not mistaken for a retry.
    EXPECT_EQ(skins.SkinLevelIndex(), -1);
    EXPECT_EQ(Choose(skins, 0), "B");
    EXPECT_EQ(Choose(skins, 1), "C");
    EXPECT_EQ(Choose(skins, 2), "A");
    EXPECT_EQ(Choose(skins, 2), "A");  // died and retried
    // The index is stored without wrapping, as 3 and not 0, because lists of other lengths use it
    // too.
    EXPECT_EQ(skins.SkinIndex(), 3);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("savedSkinIndex"), 3);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("savedSkinLevel"), 2);

    EnvironmentSkinManager afterRestart;  // reads the saved choice
    EXPECT_EQ(Choose(afterRestart, 2), "A");
    // The new manager goes on from the saved 3: index 4 mod 3 = 1 is B.
    EXPECT_EQ(Choose(afterRestart, 3), "B");
}

TEST_F(EnvironmentSkinTest, BossLevelsDrawFromTheBossListAndShareTheIndex) {
    DesignData::LoadedCohort()->core.enableBossLevel = true;
    // With a pace of two, the second level, index 1, is a boss level.
    DesignData::LoadedCohort()->core.bossLevelPace = 2;
    EnvironmentSkinManager skins;
    EXPECT_EQ(Choose(skins, 0), "B");      // index 1
    // 2 mod 2 = 0 picks the first boss skin. The step also counts for the ordinary list, so the
    // next level skips C and lands on A.
    EXPECT_EQ(Choose(skins, 1), "Boss1");  // index 2, of two boss skins
    EXPECT_EQ(Choose(skins, 2), "A");      // index 3, of three ordinary skins
}

TEST_F(EnvironmentSkinTest, ARandomDrawSavesTheIndexItDrew) {
    DesignData::LoadedCohort()->artDesign->levelSkins.enableCycleSkins = false;
    EnvironmentSkinManager skins;
    const std::vector<std::string> names{"A", "B", "C"};
    std::set<std::string> seen;
    // Thirty levels make it very unlikely that an even draw misses one of the three skins.
    for (int level = 0; level < 30; ++level) {
        const std::string chosen = Choose(skins, level);
        // A random draw saves the list position itself, and at() would throw if the index ever
        // left the list.
        EXPECT_EQ(chosen, names.at(static_cast<std::size_t>(skins.SkinIndex())));
        seen.insert(chosen);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EnvironmentSkinTest, ADebugSkinStaysAndAnOrdinaryOneLastsForTheReloadOnly) {
    auto* manager = context.scene.CreateGameObject("Game")->AddComponent<LevelManager>();
    const auto loaded = [&] { return manager->loadedEnvironmentSkin()->environtmentName; };
    manager->LoadLevel(false);
    EXPECT_EQ(loaded(), "B");

    manager->SetDebugSkin("C");
    // Passing true loads with the debug choice. It does not touch the saved index, which is why
    // the next plain load returns to B.
    manager->LoadLevel(true);
    EXPECT_EQ(loaded(), "C");
    manager->LoadLevel(false);  // the same level again: its saved skin comes back
    EXPECT_EQ(loaded(), "B");

    manager->SetDebugSkin("Dbg");
    manager->LoadLevel(true);
    // Moving to another level would make an ordinary choice pick a new skin, yet Dbg stays because
    // the catalogue marks it as a debug skin.
    SavedData::Instance()->SetCurrentLevelIndex(5);
    manager->LoadLevel(false);
    EXPECT_EQ(loaded(), "Dbg");

    // The capture has to exist before the call whose message it is meant to catch.
    eq::test::LogCapture log;
    manager->SetDebugSkin("Nope");
    EXPECT_EQ(loaded(), "A");  // the catalogue's first skin
    EXPECT_TRUE(log.Contains("Environtment Skin Nope not found!"));
}

TEST_F(EnvironmentSkinTest, TheSkinSetsFogAndSkyAndAMissingSkyKeepsTheOneInUse) {
    eq::RenderSettings& render = eq::RenderSettings::Active();
    // The active render settings are shared by the whole process, so they are reset here and again
    // at the end of the test.
    render = eq::RenderSettings{};
    EnvironmentSkinManager skins;
    skins.environmentSkin = &DesignData::EnvironmentSettings().GetEnvironmentSkin("A");
    skins.SetEnvironmentSettings();
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.fogMode, eq::FogMode::Linear);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 12);
    EXPECT_FLOAT_EQ(render.fogEndDistance, 80);
    EXPECT_EQ(render.skybox.name, "A");
    EXPECT_EQ(render.skybox.topColor, glm::vec4(0, 0, 1, 1));

    // Skin B sets neither fog nor sky: its fog is off by default and is applied, while a missing
    // sky changes nothing.
    skins.environmentSkin = &DesignData::EnvironmentSettings().GetEnvironmentSkin("B");
    skins.SetEnvironmentSettings();
    EXPECT_FALSE(render.fog);
    EXPECT_EQ(render.skybox.name, "A");
    render = eq::RenderSettings{};
}

// A part of a layer with a renderer of two material slots.
eq::MeshRenderer* AddPart(eq::Scene& scene, eq::Transform* parent, const std::string& name) {
    eq::GameObject* part = scene.CreateGameObject(name, parent);
    part->AddComponent<SkinableObject>();
    auto* renderer = part->AddComponent<eq::MeshRenderer>();
    eq::Material wood, metal;
    // Skin A has a material called Wood but none called Metal, so one slot should change and the
    // other should not.
    wood.name = "Wood";
    metal.name = "Metal";
    renderer->SetSharedMaterials({wood, metal});
    return renderer;
}

TEST_F(EnvironmentSkinTest, MaterialsAreSwappedByBaseNameWhereTheSkinHasThem) {
    EnvironmentDesign& skin = DesignData::EnvironmentSettings().GetEnvironmentSkin("A");
    eq::MeshRenderer* renderer = AddPart(context.scene, nullptr, "Plank");
    renderer->material().color = glm::vec4(0, 1, 0, 1);  // an instance copy: "Wood (Instance)"
    renderer->GetComponent<SkinableObject>()->ChangeSkin(skin);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    // The name without its suffix shows that the slot now holds the skin's own material and not
    // the recoloured copy.
    EXPECT_EQ(renderer->sharedMaterials()[0].name, "Wood");
    EXPECT_EQ(renderer->sharedMaterials()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(renderer->sharedMaterials()[1].name, "Metal");

    // A skin without namesakes leaves the part as it is.
    renderer->GetComponent<SkinableObject>()->ChangeSkin(
        DesignData::EnvironmentSettings().GetEnvironmentSkin("B"));
    EXPECT_EQ(renderer->sharedMaterials()[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(EnvironmentSkinTest, ALayerSwapsPartsTheSkinReplacesAndDressesTheRest) {
    eq::GameObject* root = context.scene.CreateGameObject("Layer");
    root->AddComponent<Layer>();
    eq::GameObject* props = context.scene.CreateGameObject("Props", root->transform());
    // The offset parent separates local from world space: local (2, 0, 1) under (0, 0, 5) is (2,
    // 0, 6) in the world, where the replacement must stand.
    props->transform()->SetPosition({0, 0, 5});
    eq::MeshRenderer* tree = AddPart(context.scene, props->transform(), "Tree");
    tree->transform()->SetLocalPosition({2, 0, 1});
    tree->transform()->SetLocalEulerAngles({0, 90, 0});
    tree->transform()->SetLocalScale({2, 3, 2});
    eq::MeshRenderer* plank = AddPart(context.scene, props->transform(), "Plank");
    // The reference turns false once its object is destroyed, so it can be tested where a plain
    // pointer would dangle.
    const eq::Ref<eq::GameObject> oldTree = tree->gameObject();

    root->GetComponent<Layer>()->SetSkin(DesignData::EnvironmentSettings().GetEnvironmentSkin("A"));
    // A frame completes the removal of the old tree; after it, looking up "Tree" can only find the
    // replacement.
    context.Frames(1);
    EXPECT_FALSE(oldTree);
    eq::Transform* replacement = props->transform()->Find("Tree");
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->Find("Leaves"), nullptr);
    EXPECT_NEAR(glm::distance(replacement->position(), glm::vec3(2, 0, 6)), 0, 1e-4f);
    EXPECT_NEAR(replacement->eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(replacement->localScale(), glm::vec3(2, 3, 2));
    // Plank has no replacement in the skin, so the part stays and only its Wood slot turns red.
    EXPECT_EQ(plank->sharedMaterials()[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(EnvironmentSkinTest, NewLayersAreDressedInTheSkinOfTheLoad) {
    // The start layer from SetUp is written again, now with a Tree part that skin A replaces.
    resources.Write("Layers/S.json", R"({"components": [{"type": "Layer", "endPoint": "End"}],
        "children": [{"name": "End", "position": [0, 0, 10]},
                     {"name": "Tree", "components": [{"type": "SkinableObject"}]}]})");
    auto* manager = context.scene.CreateGameObject("Game")->AddComponent<LevelManager>();
    manager->SetDebugSkin("A");
    manager->LoadLevel(true);
    EXPECT_EQ(manager->loadedEnvironmentSkin()->environtmentName, "A");
    // The start layer is the first child of the level, ahead of the ordinary layers.
    eq::Transform* start = manager->LevelTransform()->GetChild(0);
    context.Frames(1);
    EXPECT_NE(start->Find("Tree/Leaves"), nullptr);
}

}  // namespace
