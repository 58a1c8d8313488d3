/*
 * Checks the sphere test of a view frustum built from a combined projection and view matrix, with
 * spheres placed around its near, far and side planes.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/Frustum.h"

namespace eq {
namespace {

TEST(FrustumTest, KeepsSpheresThatReachIntoTheView) {
    // A camera at the origin looking along +z, 90 degrees up and down, square, clipping at 1 and 100.
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                                     glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    struct Case {
        glm::vec3 center;
        float radius;
        bool inside;
    };
    // The side planes lie at x = z, so the sphere at x 11, z 10 has its centre 1 / sqrt(2) = 0.71
    // outside, and radius 1 still reaches in. Radius 6 at z -5 just touches the near plane at 1
    // and counts as inside.
    for (const Case& c :
         {Case{{0, 0, 10}, 1, true}, Case{{0, 0, -5}, 1, false}, Case{{0, 0, -5}, 6, true},
          Case{{0, 0, 105}, 1, false}, Case{{0, 0, 100.5f}, 1, true}, Case{{20, 0, 10}, 1, false},
          Case{{11, 0, 10}, 1, true}, Case{{0, -30, 10}, 5, false}, Case{{0, 0, 0.5f}, 0.2f, false}}) {
        EXPECT_EQ(frustum.Intersects(c.center, c.radius), c.inside)
            << c.center.x << " " << c.center.y << " " << c.center.z << " r " << c.radius;
    }
}

}  // namespace
}  // namespace eq
