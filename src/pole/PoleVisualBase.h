#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "pole/PointSetting.h"

// The balancing pole: a chain of points along the pole's local x axis, drawn as a smoothed open tube.
// The middle pair of points follows the character's visual, rails pin points, a length change drops
// the cut ends as loose pieces. This base keeps the points where they are; PoleVisual and PoleVisualV2
// move them every frame.
class PoleVisualBase : public eq::Component {
public:
    // Segments of the chain; an even value is raised by one, so the chain always has an even number of
    // points and a middle pair.
    int widthResolution = 10;
    // Vertices around each ring of the tube.
    int pipeResolution = 6;
    // Radius of the tube.
    float thickness = 0.05f;
    // Curve samples per point; 0 or less draws the raw chain.
    int smoothness = 1;
    // Marker instantiated at every point when set.
    eq::TemplateRef debugPoint;
    // Optional end pieces of the template, kept on the tube's two ends.
    eq::Ref<eq::Transform> leftTip;
    eq::Ref<eq::Transform> rightTip;

    // Found at Init: the renderer on the pole's object shows the tube.
    eq::Ref<eq::MeshRenderer> mf;
    // The node the middle pair follows; empty for loose pieces.
    eq::Ref<eq::Transform> character;
    // The chain, left to right.
    std::vector<PointSetting> pointSettings;
    // Spacing of the points, recomputed by CreatePoints.
    float pointsOffset = 0.5f;
    // The pole rests on rails (or is pinned by a dive).
    bool inRestriction = false;
    // One pinned point (on a rail, the one nearer the left end); N - 1 - railIndex is the other.
    int railIndex = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(widthResolution);
        FIELD(pipeResolution);
        FIELD(thickness);
        FIELD(smoothness);
        FIELD(debugPoint);
        FIELD(leftTip);
        FIELD(rightTip);
    }

    // Pole length in local units.
    float CurrentSize() const { return currentSize_; }

    // _playerVisual may be empty (loose pieces).
    void Init(eq::Transform* _playerVisual, float _size);
    virtual void CreatePoints();
    // Rebuilds the tube from the chain into the same mesh and buffers every time.
    void CreateMesh();
    void UpdateMesh() { CreateMesh(); }

    // A shorter length drops the removed ends as two loose, falling pieces under the level's node.
    // Any length change rebuilds the chain straight, which loses every pin.
    void UpdateSize(float _size);
    void IncreaseSize(float _size) { UpdateSize(currentSize_ + _size); }

    // _distance: the world x distance from the rail to the character (0 for a dive).
    void SetRailRestriction(float _distance);
    void ReleaseRestriction();

    void Hit(int i, float velocity);
    void Hit(const glm::vec3& _pos, float _velocity);
    void AddVelocity(float _velocity);
    // The point nearest to a world position; on equal distances the lower index; 0 without points.
    int GetIndex(const glm::vec3& _position) const;

    // The per-frame step: here only the tube is rebuilt.
    void Update() override;

    int PointCount() const { return static_cast<int>(pointSettings.size()); }

private:
    // Puts point i on the rest line (y = z = 0) where it stands along the pole.
    void PinToRestLine(int i);

    float currentSize_ = 0;

    // Kept between frames, so a rebuild allocates nothing once they have grown.
    std::shared_ptr<eq::Mesh> mesh_;
    std::vector<glm::vec3> chain_;
    std::vector<glm::vec3> curve_;
    std::vector<glm::vec3> ring_;
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
    // What the tube in mesh_ was built from: a pole at rest keeps its shape frame after frame.
    std::vector<glm::vec3> builtChain_;
    int builtResolution_ = -1;
    float builtThickness_ = 0;
    int builtSmoothness_ = 0;
};
