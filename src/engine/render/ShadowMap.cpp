/*
 * Renders a directional light's depth into a texture that shaders sample with a built-in
 * comparison. Begin() sizes the target, fits an orthographic view around the first stretch of the
 * camera's view and leaves the framebuffer bound; the casters are drawn next, then End() unbinds
 * it. The matrix, texel size and depth range hold the values of the last Begin().
 */
#include "engine/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace eq {

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::Allocate(int size) {
    if (size == size_) return;
    if (!texture_) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &framebuffer_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of the depth test instead of the
    // stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    size_ = size;
}

void ShadowMap::Begin(const Light& light, LightShadows kind, int size, const Camera& camera, float distance) {
    Allocate(size);
    // Linear filtering of a compare texture blends neighbouring tests: smoother soft shadows.
    const GLint filter = kind == LightShadows::Soft ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

    const Transform* view = camera.transform();
    const float radius = distance * 0.5f;
    const glm::vec3 center = view->position() + view->forward() * radius;
    const glm::vec3 direction = glm::normalize(light.transform()->forward());
    // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical light
    // takes Z instead of Y.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 rotation = glm::lookAtLH(glm::vec3(0), direction, up);

    // Whole-texel steps keep the shadow edges from crawling as the camera moves.
    texelWorld_ = 2 * radius / static_cast<float>(size_);
    glm::vec3 lightCenter = glm::vec3(rotation * glm::vec4(center, 1));
    // The eye stays at the world origin, so this grid is fixed for a given light direction. With
    // distance 50 and size 1000 a texel is 0.05, and x = 1.234 snaps to 1.2.
    lightCenter.x = std::floor(lightCenter.x / texelWorld_) * texelWorld_;
    lightCenter.y = std::floor(lightCenter.y / texelWorld_) * texelWorld_;
    // Casters up to one view distance towards the light still throw shadows into the sphere.
    const float nearZ = lightCenter.z - radius - distance - light.shadowNearPlane;
    const float farZ = lightCenter.z + radius;
    // Depth grows away from the light; the span is twice the distance plus the near plane: 100.2
    // for 50 and 0.2.
    depthRange_ = farZ - nearZ;
    const glm::mat4 projection = glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius,
                                                 lightCenter.y - radius, lightCenter.y + radius, nearZ, farZ);
    viewProjection_ = projection * rotation;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
}

void ShadowMap::End() {
    // The offset must not leak into later passes. The viewport keeps the map's size, so the next
    // pass has to set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::mat4 ShadowMap::shadowMatrix() const {
    // The scale applies first: clip -1 becomes -0.5, then 0; clip 1 becomes 0.5, then 1.
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return toUnit * viewProjection_;
}

}  // namespace eq
