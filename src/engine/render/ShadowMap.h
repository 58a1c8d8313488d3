#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eq {

class Camera;
class Light;
enum class LightShadows;

// The depth of the scene seen from a directional light, over a sphere of the camera's view: the first
// `distance` units in front of it.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's view and binds the depth target; the caller then draws the casters with
    // lightViewProjection(). `kind` is the light's shadows as the device allows them (hard or soft), and
    // `size` the map's texels square.
    void Begin(const Light& light, LightShadows kind, int size, const Camera& camera, float distance);
    void End();

    const glm::mat4& lightViewProjection() const { return viewProjection_; }
    // World position to map coordinates (0..1 in x, y and depth).
    glm::mat4 shadowMatrix() const;
    // The world size of one texel, and the depth range the map spans, for the biases.
    float texelWorldSize() const { return texelWorld_; }
    float depthRange() const { return depthRange_; }
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

private:
    void Allocate(int size);

    unsigned texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
    glm::mat4 viewProjection_{1};
    float texelWorld_ = 0;
    float depthRange_ = 1;
};

}  // namespace eq
