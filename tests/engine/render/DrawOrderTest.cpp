#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/DrawOrder.h"
#include "engine/render/Primitives.h"

namespace eq {
namespace {

glm::mat4 Placed(glm::vec3 at, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 model = glm::translate(glm::mat4(1), at);
    model = glm::rotate(model, glm::radians(eulerDegrees.y), {0, 1, 0});
    model = glm::rotate(model, glm::radians(eulerDegrees.x), {1, 0, 0});
    model = glm::rotate(model, glm::radians(eulerDegrees.z), {0, 0, 1});
    return glm::scale(model, scale);
}

// Only a flat, level mesh that lies wholly below the eye is held back to the end of the opaque meshes: a
// ceiling or a wall can hide what stands in front of it, so it keeps its nearest-first place.
TEST(DrawOrderTest, FloorsAreFlatLevelMeshesBelowTheEye) {
    const Bounds plane = SharedPrimitiveMesh(PrimitiveType::Plane)->bounds();
    const Bounds cube = SharedPrimitiveMesh(PrimitiveType::Cube)->bounds();
    const glm::vec3 eye(0, 5, -10);
    struct Case {
        const char* what;
        const Bounds& bounds;
        glm::vec3 at, euler, scale;
        bool floor;
    };
    const Case cases[] = {
        {"a plane under the eye", plane, {0, 0, 0}, {0, 0, 0}, glm::vec3(1), true},
        {"a wide water plane, turned about the up axis", plane, {0, -1, 30}, {0, 37, 0}, {40, 1, 40}, true},
        {"a plane far ahead of the eye, still below it", plane, {0, 4.9f, 200}, {0, 0, 0}, glm::vec3(1), true},
        {"a plane over the eye: a ceiling", plane, {0, 8, 0}, {0, 0, 0}, glm::vec3(1), false},
        {"a plane at the eye's height", plane, {0, 5, 0}, {0, 0, 0}, glm::vec3(1), false},
        {"a plane tilted by 20 degrees", plane, {0, 0, 0}, {20, 0, 0}, glm::vec3(1), false},
        {"a plane stood up: a wall", plane, {0, 0, 10}, {90, 0, 0}, glm::vec3(1), false},
        {"a cube", cube, {0, 0, 0}, {0, 0, 0}, glm::vec3(1), false},
        {"a cube squashed to a slab", cube, {0, 0, 0}, {0, 0, 0}, {4, 0.001f, 4}, true},
        {"a slab whose top reaches over the eye", cube, {0, 5, 0}, {0, 0, 0}, {800, 1, 800}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFloorBelow(c.bounds, Placed(c.at, c.euler, c.scale), eye), c.floor) << c.what;
}

}  // namespace
}  // namespace eq
