/*
 * Loads the shipped resources instead of test-written ones and checks that templates, cohorts,
 * store and layers agree with each other. The tests mostly list a folder or the store and then
 * load what each entry names, so an added entry is covered without a change here. A cohort leads
 * to a pole template and a spark template, a store item to a pole template and a material, and a
 * layer to its tagged rails. Emptiness and count checks keep a loop that finds nothing from
 * passing.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "interactables/InteractableComponents.h"
#include "level/LevelComponents.h"
#include "pole/PoleComponents.h"
#include "pole/PoleVisual.h"
#include "pole/PoleVisualV2.h"
#include "pole/Rail.h"
#include "support/CallLog.h"

namespace {

// The pole templates, the cohorts that name them and the rails of the layers, as they ship.
class ShippedPoles : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types are registered before templates are instantiated, because a template
        // names its components by type.
        eq::RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterPoleComponents();
        RegisterInteractableComponents();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        // Cleared once the root is set, so design data held from another test's resources is read
        // again from the shipped ones.
        DesignData::ResetForTests();
    }
    void TearDown() override { DesignData::ResetForTests(); }

    static std::vector<std::string> Templates(const std::string& folder) {
        std::vector<std::string> paths;
        for (const std::string& name : eq::Resources::List(folder, ".json"))
            paths.push_back(folder + "/" + name);
        return paths;
    }

    eq::test::SceneContext context;
};

TEST_F(ShippedPoles, EveryPoleTemplateAndTheSparksCheckClean) {
    // One list gathers the errors of all the templates, so a single failing run reports them
    // together.
    std::vector<eq::AssetError> errors;
    for (const std::string& path : Templates("Poles")) eq::ValidateTemplate(path, errors);
    eq::ValidateTemplate("Effects/RailSparks", errors);
    EXPECT_TRUE(errors.empty()) << eq::JoinErrors(errors);
}

TEST_F(ShippedPoles, EveryCohortCarriesAPoleOfItsKindThatDrawsATubeWithTips) {
    const std::vector<std::string> cohorts = eq::Resources::List("Settings/Cohorts", ".json");
    ASSERT_FALSE(cohorts.empty());
    for (const std::string& name : cohorts) {
        SCOPED_TRACE(name);
        const CohortDesign* cohort = eq::Resources::Load<CohortDesign>("Settings/Cohorts/" + name);
        ASSERT_NE(cohort, nullptr);
        const ProtoInfos& proto = cohort->protoVariables;
        eq::GameObject* root = eq::Instantiate(eq::TemplateRef(proto.poleVisual));
        ASSERT_NE(root, nullptr) << proto.poleVisual;
        auto* pole = root->GetComponent<PoleVisualBase>();
        ASSERT_NE(pole, nullptr);
        const bool elastic = name == "ElasticPole";
        // typeid compares the exact class of the object, so a class derived from the expected one
        // does not pass.
        EXPECT_EQ(typeid(*pole) == typeid(PoleVisualV2), elastic);
        EXPECT_EQ(typeid(*pole) == typeid(PoleVisual), !elastic);

        pole->Init(nullptr, proto.poleStartSize);
        const auto* renderer = pole->GetComponent<eq::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh());
        EXPECT_GT(renderer->mesh()->vertexCount(), 0);
        ASSERT_TRUE(pole->leftTip && pole->rightTip);
        // The pole is centred on its object, so the right tip lies at half the length: a size of 3
        // would put it at x 1.5.
        EXPECT_NEAR(pole->rightTip->localPosition().x, proto.poleStartSize / 2, 1e-4f);
        EXPECT_FALSE(proto.railParticles.empty());
        EXPECT_NE(eq::Resources::Load<eq::Template>(proto.railParticles), nullptr);
    }
}

TEST_F(ShippedPoles, EveryStorePoleHasATemplateInItsOwnMaterial) {
    const StoreSettings& store = DesignData::StoreSettings();
    ASSERT_FALSE(store.itemStore.empty());
    for (const SecondaryAchivementDesign& design : store.itemStore) {
        SCOPED_TRACE(design.poleName);
        const eq::Material* material = eq::Resources::Load<eq::Material>(design.poleMaterial);
        ASSERT_NE(material, nullptr);
        eq::GameObject* root = eq::Instantiate(eq::TemplateRef("Poles/" + design.poleName));
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<PoleVisualBase>(), nullptr);
        EXPECT_EQ(root->GetComponent<eq::MeshRenderer>()->sharedMaterial().color, material->color);
    }
}

TEST_F(ShippedPoles, EveryRailOfTheLayersGivesWayAndOnlyLavaRailsBurn) {
    int rails = 0, lava = 0;
    for (const std::string& path : Templates("Layers")) {
        SCOPED_TRACE(path);
        eq::GameObject* root = eq::Instantiate(eq::TemplateRef(path));
        ASSERT_NE(root, nullptr);
        for (const eq::Transform* node : root->GetComponentsInChildren<eq::Transform>()) {
            if (!node->gameObject()->CompareTag("Rail")) continue;
            const Rail* rail = node->gameObject()->GetComponent<Rail>();
            // The tag alone decides what counts as a rail, so a tagged object without the
            // component fails here instead of being skipped.
            ASSERT_NE(rail, nullptr) << node->gameObject()->name();
            ++rails;
            const bool looksHot =
                node->gameObject()->GetComponent<eq::MeshRenderer>()->sharedMaterial().name == "Lava";
            // Compared in both directions: a rail that looks like lava must burn, and one that
            // burns must look like lava.
            EXPECT_EQ(rail->lavaPole, looksHot) << node->gameObject()->name();
            lava += rail->lavaPole;
        }
        // The layer is destroyed and the frame ended before the next one is made, so layers do not
        // pile up in the shared scene.
        context.scene.Destroy(root);
        context.scene.EndOfFrame();
    }
    EXPECT_GT(rails, 20);
    EXPECT_GE(lava, 4);
}

}  // namespace
