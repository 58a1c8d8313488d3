/*
 * Checks the conversion between Euler angles in degrees and quaternions, and the arithmetic of
 * parented transforms. The Euler tests call free functions alone, while the hierarchy tests build
 * small trees in a fresh SceneContext and read world values back without running a frame. Vectors
 * are compared through ExpectNear, since the trigonometry leaves rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "support/CallLog.h"

namespace eq {
namespace {

// Compares component by component with an absolute tolerance. A failure is reported at the line in
// here, not at the caller's, so the printed values are what tells the calls apart.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    // Pitches stay short of 90 degrees either way: at 90, yaw and roll turn about the same axis
    // and cannot be told apart.
    const std::vector<glm::vec3> cases = {{0, 0, 0},   {10, 20, 30}, {-10, 0, 0},   {0, -90, 0},
                                          {0, 270, 0}, {45, 135, 5}, {80, 350, 359}};
    for (const glm::vec3& euler : cases) {
        // Wraps each angle into 0 to 360: -10 becomes 350, and 270 goes through 630 back to 270.
        glm::vec3 expected = glm::mod(euler + 360.0f, 360.0f);
        ExpectNear(QuatToEuler(EulerToQuat(euler)), expected, 1e-3f);
    }
}

TEST(Euler, LeftHandedAxesAndOrder) {
    // A positive yaw turns forward (+z) toward +x: a right turn.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // A positive pitch tips forward downward; a positive roll turns right (+x) toward up.
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // z first, then x, then y.
    const glm::quat combined = EulerToQuat({30, 40, 50});
    // The rightmost factor acts on a vector first, so this product rolls, then pitches, then yaws.
    const glm::quat manual = EulerToQuat({0, 40, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 50});
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(glm::abs(glm::dot(combined, manual)), 1.0f, 1e-5f);
}

TEST(TransformHierarchy, WorldValuesFollowParentsAndSetParentKeepsPoseWhenAsked) {
    test::SceneContext context;
    Transform* parent = context.scene.CreateGameObject("parent")->transform();
    Transform* child = context.scene.CreateGameObject("child", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to (2,
    // 0, 0), and the parent's place makes it (12, 0, 0).
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    // With true the world pose is kept by rewriting the local values, so the scale of 2 that came
    // from the parent becomes the child's own.
    child->SetParent(nullptr, true);
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->eulerAngles(), {0, 90, 0});
    ExpectNear(child->localScale(), {2, 2, 2});

    // With false the local values stay and the world pose jumps: local (12, 0, 0) now lies at (10,
    // 0, -24) in the world.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {12, 0, 0});
    EXPECT_EQ(parent->Find("child"), child);
    EXPECT_EQ(child->GetSiblingIndex(), 0);

    // Moving the parent later moves the child: cached world values are refreshed.
    parent->SetPosition({0, 0, 0});
    // The constructor takes w first, so this is no rotation at all.
    parent->SetRotation(glm::quat(1, 0, 0, 0));
    parent->SetLocalScale({1, 1, 1});
    ExpectNear(child->position(), {12, 0, 0});
}

TEST(TransformHierarchy, RefusesCyclesAndFindsByPath) {
    test::SceneContext context;
    Transform* a = context.scene.CreateGameObject("a")->transform();
    Transform* b = context.scene.CreateGameObject("b", a)->transform();
    Transform* c = context.scene.CreateGameObject("c", b)->transform();
    // Keeps whatever the refusal logs out of the test's output; the earlier sink is put back right
    // after the call.
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    // c is below a, so this would close a loop; a has to stay a root.
    a->SetParent(c);
    Log::SetSink(previous);
    EXPECT_EQ(a->parent(), nullptr);
    // The path starts at the children of a, without its own name, and a missing step gives null.
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->Find("b/x"), nullptr);
    EXPECT_EQ(c->root(), a);
}

}  // namespace
}  // namespace eq
