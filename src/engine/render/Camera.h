#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
EQ_ENUM_NAMES(CameraClearFlags, {CameraClearFlags::Skybox, "Skybox"},
              {CameraClearFlags::SolidColor, "SolidColor"}, {CameraClearFlags::Depth, "Depth"},
              {CameraClearFlags::Nothing, "Nothing"})

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward axis. Screen points are in pixels from the bottom left, with z the
// distance in front of the camera; viewport points run 0..1 across the camera's rectangle.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    glm::vec4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    float depth = 0;             // cameras draw in increasing depth

    template <class V>
    void Visit(V& v) {
        FIELD(fieldOfView);
        FIELD(orthographic);
        FIELD(orthographicSize);
        FIELD(nearClipPlane);
        FIELD(farClipPlane);
        FIELD(clearFlags);
        FIELD(backgroundColor);
        FIELD(rect);
        FIELD(depth);
    }

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    // The camera's rectangle on what it draws into (the screen or its target) in pixels: x, y, width,
    // height.
    glm::vec4 pixelRect() const;
    // Drawn into this texture instead of the screen while set; the texture outlives the setting (its
    // owner clears it first).
    RenderTexture* targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexture* target) { targetTexture_ = target; }
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    // The projection drawn with: projectionMatrix() with the shake offset applied. Point conversions use
    // the still projection, so a shake never moves what a touch hits.
    glm::mat4 shakenProjectionMatrix() const { return projectionMatrix() * projectionOffset_; }
    // Set every frame by CameraShake; identity when still.
    void SetProjectionOffset(const glm::mat4& offset) { projectionOffset_ = offset; }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

private:
    glm::mat4 projectionOffset_{1};
    RenderTexture* targetTexture_ = nullptr;
};

}  // namespace eq
