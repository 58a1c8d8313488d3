/*
 * Checks the search of a scene for a transform holding NaN or infinity, and the message it gives.
 * A small hierarchy is built, one part of its deepest transform is broken, and the result must
 * name that part and the object's path from the root; a sound scene gives no result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "debug/AutoplayWatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A level with a layer holding a rail, as deep as the scene's real ones go.
struct Fixture {
    eq::Scene scene;
    eq::Transform* rail = nullptr;
    Fixture() {
        // A sound root created ahead of the broken branch, so the search has to go on past it.
        scene.CreateGameObject("Runner");
        eq::GameObject* level = scene.CreateGameObject("Level");
        eq::GameObject* layer = scene.CreateGameObject("Layer 3");
        layer->transform()->SetParent(level->transform());
        rail = scene.CreateGameObject("Rail")->transform();
        rail->SetParent(layer->transform());
        rail->SetLocalPosition({0, 1.2f, 4});
    }
};

TEST(AutoplayWatch, ASoundSceneHasNothingToReport) {
    Fixture fixture;
    EXPECT_EQ(FindNonFiniteTransform(fixture.scene), std::nullopt);
}

TEST(AutoplayWatch, ABrokenValueIsNamedWithItsPartAndThePathOfItsObject) {
    struct Case {
        const char* what;
        // Sets one bad value in the transform it is given; the other parts stay finite, so the
        // message can name only this one.
        std::function<void(eq::Transform&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"NaN position",
         [](eq::Transform& t) {
             t.SetLocalPosition({0, kNaN, 4});
         },
         "NaN or infinity in the position of Level/Layer 3/Rail"},
        {"infinite position",
         [](eq::Transform& t) {
             t.SetLocalPosition({-kInfinity, 0, 0});
         },
         "NaN or infinity in the position of Level/Layer 3/Rail"},
        {"NaN rotation", [](eq::Transform& t) { t.SetLocalRotation(glm::quat(kNaN, 0, 0, 0)); },
         "NaN or infinity in the rotation of Level/Layer 3/Rail"},
        {"infinite scale",
         [](eq::Transform& t) {
             t.SetLocalScale({1, 1, kInfinity});
         },
         "NaN or infinity in the scale of Level/Layer 3/Rail"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that a value broken earlier cannot be reported in place of
        // this one.
        Fixture fixture;
        c.breakIt(*fixture.rail);
        EXPECT_EQ(FindNonFiniteTransform(fixture.scene), std::optional<std::string>(c.message)) << c.what;
    }
}

}  // namespace
