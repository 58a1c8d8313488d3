/*
 * Checks the real asset folder rather than templates made up for a test. One test validates the
 * files and level data, one instantiates the layers and measures floor and rails, and one compares
 * the path in the template info with the layer's end point. The last two take their layers from
 * DesignedLayers and name the failing one through SCOPED_TRACE. A failed ASSERT ends the whole
 * test, so the layers after it go unchecked in that run.
 */
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Material.h"
#include "interactables/InteractableComponents.h"
#include "level/Ground.h"
#include "level/Layer.h"
#include "level/LayerTemplateInfo.h"
#include "level/LevelComponents.h"
#include "level/LevelDataValidation.h"
#include "level/SplinePath.h"
#include "pole/PoleComponents.h"

namespace {

// The layer templates, materials and level data as they ship.
class ShippedLayers : public ::testing::Test {
protected:
    // The component types are registered before a test reads a template that names them. The root
    // is joined at compile time, since EQ_SOURCE_ASSETS is a string literal.
    void SetUp() override {
        eq::RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterPoleComponents();
        RegisterInteractableComponents();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
    }

    // Resource paths of every .json under the folder, subfolders included.
    static std::vector<std::string> Files(const std::string& folder) {
        const std::filesystem::path root = EQ_SOURCE_ASSETS "/Resources";
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Resource paths are relative to the root, have no extension and use forward slashes
            // on every platform: <root>/Layers/A/B.json becomes "Layers/A/B".
            std::filesystem::path relative = entry.path().lexically_relative(root);
            paths.push_back(relative.replace_extension().generic_string());
        }
        return paths;
    }
    // Every template the level designs can put in a level.
    static std::set<std::string> DesignedLayers() {
        // The set keeps the paths sorted, so the tests visit the layers in the same order on every
        // machine.
        std::set<std::string> layers;
        for (const std::string& name : eq::Resources::List("Layers", ".json"))
            layers.insert("Layers/" + name);
        return layers;
    }
};

TEST_F(ShippedLayers, EveryTemplateMaterialAndLevelDesignChecksClean) {
    // Errors from the three sources gather in one list, so a single run reports them together
    // instead of stopping at the first.
    std::vector<eq::AssetError> errors;
    for (const std::string& path : Files("Layers")) eq::ValidateTemplate(path, errors);
    for (const std::string& path : Files("Materials")) eq::Resources::Read<eq::Material>(path, errors);
    for (const eq::AssetError& error : ValidateLevelData()) errors.push_back(error);
    EXPECT_TRUE(errors.empty()) << eq::JoinErrors(errors);
}

// Streaming follows the ground check, which sees a layer only where it has floor: every layer must
// open with floor under the character, and rails must lie along the track on their parent's x axis.
TEST_F(ShippedLayers, EveryLayerOpensWithFloorAndLaysItsRailsAlongTheTrack) {
    eq::Scene scene;
    for (const std::string& path : DesignedLayers()) {
        SCOPED_TRACE(path);
        eq::GameObject* root = eq::Instantiate(eq::TemplateRef(path));
        ASSERT_NE(root, nullptr);
        const Layer* layer = root->GetComponent<Layer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_GT(layer->Length(), 4);

        // One suitable Ground is enough. Its top must be at y 0 and it must reach from the entry
        // to at least z 2, centred on x. A ground at (0, -0.5, 5) with scale (4, 1, 10) passes:
        // its top is -0.5 + 0.5 = 0 and it spans z 0 to 10.
        bool floorAtEntry = false;
        for (const Ground* ground : root->GetComponentsInChildren<Ground>()) {
            const eq::Transform* t = ground->transform();
            const glm::vec3 centre = t->position(), size = t->lossyScale();
            const float top = centre.y + size.y / 2;
            floorAtEntry |= std::abs(top) < 1e-4f && centre.z - size.z / 2 <= 0.01f &&
                            centre.z + size.z / 2 >= 2 && std::abs(centre.x) <= 0.01f;
        }
        EXPECT_TRUE(floorAtEntry) << "no floor at the entry for the ground check";

        std::set<float> railSides;
        for (eq::Transform* node : root->transform()->children()) {
            // An explicit stack walks the whole subtree, so a rail is found however deep it is
            // nested.
            std::vector<eq::Transform*> stack{node};
            while (!stack.empty()) {
                eq::Transform* t = stack.back();
                stack.pop_back();
                for (eq::Transform* child : t->children()) stack.push_back(child);
                if (!t->gameObject()->CompareTag("Rail")) continue;
                EXPECT_EQ(t->localPosition().y, 0);
                EXPECT_EQ(t->localPosition().z, 0);
                // The rail's length lies on its local y axis, so that axis must point along z; the
                // absolute value accepts either direction.
                EXPECT_NEAR(std::abs(t->up().z), 1, 1e-4f) << "a rail runs along z";
                // Only the sign of x is kept, so several rails on one side count once and the set
                // reaches 2 when both sides have a rail.
                railSides.insert(t->localPosition().x > 0 ? 1.0f : -1.0f);
            }
        }
        if (!railSides.empty()) {
            EXPECT_EQ(railSides.size(), 2u) << "rails come in pairs";
        }
        // The layer is removed and the frame ended before the next one is made, so layers don't
        // pile up at the same place in the shared scene.
        scene.Destroy(root);
        scene.EndOfFrame();
    }
}

TEST_F(ShippedLayers, StraightLayersCarryAPathFromTheirOriginToTheirEndPoint) {
    for (const std::string& path : DesignedLayers()) {
        if (path.find("Corner") != std::string::npos) continue;  // the spline path has no corners
        SCOPED_TRACE(path);
        const LayerTemplateInfo& info = GetLayerTemplateInfo(path);
        ASSERT_TRUE(info.hasSpline);
        // This has to stay fatal, because front() and back() below need a filled list.
        ASSERT_GE(info.splineNodes.size(), 2u);
        EXPECT_EQ(info.splineNodes.front().position.z, 0);
        // The path ends half a unit below the end point: an end point at (0, 0, 20) needs a last
        // node at (0, -0.5, 20). The comparison is exact, with no tolerance.
        EXPECT_EQ(info.splineNodes.back().position, info.endPoint + glm::vec3(0, -0.5f, 0));
    }
}

}  // namespace
