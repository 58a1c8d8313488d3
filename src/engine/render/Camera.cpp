/*
 * Turns the camera's pose and lens settings into matrices and converts points between world,
 * viewport and screen pixels. World to screen goes through the viewport by way of both matrices;
 * the way back uses the frustum's extent and the transform's axes, so no matrix is inverted. Both
 * ways carry the view depth in z, which lets a converted point be turned back. The pixel
 * conversions rest on pixelRect, which follows the target texture while one is set.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace eq {

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}
void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}
Camera::~Camera() {
    EnabledList<Camera>::Remove(this);
}

Camera* Camera::main() {
    const auto& cameras = EnabledList<Camera>::All();
    // The list is in order of enabling, so of several tagged cameras the one enabled first wins.
    for (Camera* camera : cameras)
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 screen =
        targetTexture_ ? glm::vec2(targetTexture_->size()) : glm::vec2(Screen::width(), Screen::height());
    return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

float Camera::aspect() const {
    const glm::vec4 pixels = pixelRect();
    // A rectangle without height gives a square aspect instead of a division by zero.
    return pixels.w > 0 ? pixels.z / pixels.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const glm::vec3 eye = t->position();
    // Left-handed: points in front of the camera get a positive view z.
    return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The width follows from the height: size 5 at aspect 2 shows 20 by 10 units.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is zero for a point level with the eye, which has no projection; it lands
    // at the viewport's centre.
    const glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // A point at view depth z through the viewport point, from the frustum's extent at that depth.
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // In perspective the extent grows with depth: 60 degrees at z 10 gives 10 * tan(30°), about
    // 5.77.
    const float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 view(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z);
    const Transform* t = transform();
    return t->position() + t->right() * view.x + t->up() * view.y + t->forward() * view.z;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = pixelRect();
    // Needs a rectangle with width and height, as both divide here.
    return {(screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    // The direction runs from the eye through the near-plane point, so nearClipPlane must be above
    // zero in perspective.
    return {nearPoint, glm::normalize(nearPoint - transform()->position())};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace eq
