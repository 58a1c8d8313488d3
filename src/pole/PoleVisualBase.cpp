/*
 * Builds the pole's chain of points and the tube around it, and edits that chain when the pole is
 * cut, pinned or hit. Init stores the renderer, the followed node and the length, which
 * CreatePoints needs to lay the chain straight; CreateMesh then turns the chain into rings and
 * triangles. Pins and hits address points by index and only change what pointSettings holds, so
 * the tube shows them at the next CreateMesh. A rebuilt chain starts with no velocities, and
 * CreatePoints binds the middle pair anew.
 */
#include "pole/PoleVisualBase.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "helpers/CustomMathUtils.h"
#include "level/LevelManager.h"
#include "pole/PoleDesign.h"

void PoleVisualBase::Init(eq::Transform* _playerVisual, float _size) {
    mf = GetComponent<eq::MeshRenderer>();
    if (!mf)
        eq::Log::Error("Pole " + gameObject()->name() + " has no MeshRenderer: its tube cannot be shown");
    character = _playerVisual;
    currentSize_ = _size;
    CreatePoints();
    CreateMesh();
}

void PoleVisualBase::CreatePoints() {
    // Markers go before the clear, because the points hold the references used to find them.
    if (!debugPoint.empty())
        for (PointSetting& point : pointSettings)
            if (eq::GameObject* marker = point.refObject.get()) scene()->Destroy(marker);
    pointSettings.clear();

    // The default 10 becomes 11 segments and so 12 points; at length 2.2 they are 0.2 apart, from
    // -1.1 to 1.1. A result below 1 leaves the chain empty.
    const int segments = widthResolution % 2 != 0 ? widthResolution : widthResolution + 1;
    if (segments < 1) return;
    pointsOffset = currentSize_ / static_cast<float>(segments);
    const glm::vec3 start(pointsOffset * static_cast<float>(segments) * -0.5f, 0, 0);
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 position = start + glm::vec3(1, 0, 0) * pointsOffset * static_cast<float>(i);
        PointSetting point;
        if (!debugPoint.empty())
            if (eq::GameObject* marker = eq::Instantiate(debugPoint, transform())) {
                marker->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
                marker->SetActive(true);
                point.refObject = marker;
            }
        point.UpdatePosition(position);
        pointSettings.push_back(point);
    }

    if (character) {
        // From the next step on, the middle pair takes the character visual's height and depth.
        const int middle = (segments + 1) / 2;
        // With 11 segments these are points 6 and 5, on either side of x = 0. They are bound only
        // after being placed, so they too start on the straight line.
        for (int i : {middle, middle - 1}) {
            pointSettings[static_cast<std::size_t>(i)].customPosition = true;
            pointSettings[static_cast<std::size_t>(i)].target = character;
        }
    }
}

void PoleVisualBase::CreateMesh() {
    chain_.clear();
    for (const PointSetting& point : pointSettings) chain_.push_back(point.Position);
    const eq::MeshRenderer* shown = mf.get();
    // Skips the rebuild while every input matches the last build and the renderer, if there is
    // one, still shows this mesh. A new setting that shapes the tube must join this comparison, or
    // changing it would not show until the chain moves.
    if (mesh_ && (!shown || shown->mesh() == mesh_) && chain_ == builtChain_ &&
        pipeResolution == builtResolution_ && thickness == builtThickness_ && smoothness == builtSmoothness_)
        return;
    builtChain_ = chain_;
    builtResolution_ = pipeResolution;
    builtThickness_ = thickness;
    builtSmoothness_ = smoothness;
    const std::vector<glm::vec3>* path = &chain_;
    if (smoothness >= 1) {
        CustomMathUtils::MakeSmoothCurve(chain_, smoothness, curve_);
        path = &curve_;
    }

    const std::size_t rings = path->size();
    const std::size_t sides = pipeResolution > 0 ? static_cast<std::size_t>(pipeResolution) : 0;
    ring_.resize(sides);
    float angle = 0;
    for (glm::vec3& direction : ring_) {
        direction = CustomMathUtils::GetNormalizedPos(angle) * thickness;
        angle += 360.0f / static_cast<float>(pipeResolution);
    }
    vertices_.resize(rings * sides);
    for (std::size_t k = 0; k < rings; ++k)
        for (std::size_t j = 0; j < sides; ++j) vertices_[k * sides + j] = (*path)[k] + ring_[j];

    triangles_.clear();
    const auto r = static_cast<std::uint32_t>(sides);
    // Comparing k + 1 avoids the unsigned wrap that rings - 1 would give for an empty path.
    for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(rings); ++k)
        for (std::uint32_t i = 1; i <= r; ++i) {
            // The modulo closes the ring: with 6 sides, i = 6 joins vertex 0 to vertex 5.
            const std::uint32_t p = i % r, q = i - 1;
            const std::uint32_t quad[6] = {k * r + p,       k * r + q, (k + 1) * r + p,
                                           (k + 1) * r + p, k * r + q, (k + 1) * r + q};
            triangles_.insert(triangles_.end(), std::begin(quad), std::end(quad));
        }

    if (!mesh_) {
        mesh_ = std::make_shared<eq::Mesh>();
        mesh_->name = "Pole";
    }
    mesh_->SetTriangles(triangles_);
    mesh_->SetVertices(vertices_);
    mesh_->RecalculateNormals();
    if (eq::MeshRenderer* renderer = mf.get(); renderer && renderer->mesh() != mesh_)
        renderer->SetMesh(mesh_);

    if (!path->empty()) {
        if (eq::Transform* tip = leftTip.get()) tip->SetLocalPosition(path->front());
        if (eq::Transform* tip = rightTip.get()) tip->SetLocalPosition(path->back());
    }
}

void PoleVisualBase::UpdateSize(float _size) {
    if (_size < currentSize_) {
        // Each end loses half the difference: going from 3 to 2 gives a cut of 0.5.
        const float cut = (currentSize_ - _size) / 2;
        const float offset = _size / 2 + cut;
        LevelManager* levelManager = LevelManager::Instance();
        eq::Transform* level = levelManager ? levelManager->LevelTransform() : nullptr;
        const glm::vec3 position = transform()->position();
        const glm::quat rotation = transform()->rotation();

        const float force = PoleProtoInfos().cutObjectForce;
        // The right end, then the left one, each pushed for one step toward the other's side.
        for (const float side : {1.0f, -1.0f}) {
            eq::GameObject* copy = eq::Instantiate(*gameObject(), level);
            auto* piece = copy ? copy->GetComponent<PoleVisualBase>() : nullptr;
            if (!piece) continue;
            copy->transform()->SetPositionAndRotation(position + glm::vec3(side * offset, 0, 0), rotation);
            // The tips stay on the pole's ends; a cut-off piece is bare tube.
            for (eq::Ref<eq::Transform>* tip : {&piece->leftTip, &piece->rightTip}) {
                if (eq::Transform* node = tip->get()) scene()->Destroy(node->gameObject());
                tip->reset();
            }
            piece->Init(nullptr, cut);
            copy->AddComponent<eq::Rigidbody>()->AddForce(glm::vec3(-side * force, 0, 0),
                                                          eq::ForceMode::Force);
            // A plain falling mesh from now on, never simulated.
            scene()->Destroy(piece);
        }
    }
    // Must precede CreatePoints, which derives the spacing from it.
    currentSize_ = _size;
    CreatePoints();
    CreateMesh();
}

void PoleVisualBase::PinToRestLine(int i) {
    PointSetting& point = pointSettings[static_cast<std::size_t>(i)];
    // Written directly because UpdatePosition ignores pinned points, so the marker has to be moved
    // here as well.
    point.Position = {point.Position.x, 0, 0};
    if (eq::GameObject* marker = point.refObject.get()) marker->transform()->SetLocalPosition(point.Position);
}

void PoleVisualBase::SetRailRestriction(float _distance) {
    inRestriction = true;
    const int n = PointCount();
    const int half = n / 2;
    const float reach = n > 0 ? currentSize_ / static_cast<float>(n) : 0;
    // Pins land on i + 1 and its mirror, so with 12 points skipping i = 4 and 5 keeps the pins off
    // the character's pair, 5 and 6.
    for (int i = 0; i < n; ++i) {
        // The middle pair is never pinned.
        if (i == half - 2 || i == half - 1) continue;
        // With 12 points over length 2.2, reach is about 0.183. For a distance of 0.6 the points
        // at -1.1 and -0.9 are too far out, and the one at -0.7 (i = 2) qualifies, so points 3 and
        // 8 are pinned at -0.5 and 0.5.
        if (std::abs(pointSettings[static_cast<std::size_t>(i)].Position.x) - std::abs(_distance) >= reach)
            continue;
        // The pins lie one step further in than the first point within reach of the rail.
        const int pinned = i + 1, mirror = n - 2 - i;
        if (pinned >= n || mirror < 0) break;
        for (int index : {pinned, mirror}) {
            pointSettings[static_cast<std::size_t>(index)].customPosition = true;
            PinToRestLine(index);
        }
        railIndex = pinned;
        return;
    }
    // Reached when no point qualified, as with length and distance both 0. The neighbours of the
    // middle pair are put on the rest line but not marked as pinned, and railIndex keeps its
    // value.
    if (half >= 2 && half + 1 < n) {
        PinToRestLine(half - 2);
        PinToRestLine(half + 1);
    }
}

// Frees only the pair that railIndex names, so release one restriction before setting another at a
// different distance, or the earlier pair stays pinned.
void PoleVisualBase::ReleaseRestriction() {
    const int n = PointCount();
    const int half = n / 2;
    const int mirror = n - 1 - railIndex;
    // If railIndex names the middle pair, clearing customPosition would cut those points loose
    // from the character.
    if (mirror != half && mirror != half - 1)
        for (int index : {railIndex, mirror})
            if (index >= 0 && index < n)
                pointSettings[static_cast<std::size_t>(index)].customPosition = false;
    inRestriction = false;
}

void PoleVisualBase::Hit(int i, float velocity) {
    // The range check also covers an empty chain, for which GetIndex returns 0.
    if (i >= 0 && i < PointCount()) pointSettings[static_cast<std::size_t>(i)].Velocity = velocity;
}

void PoleVisualBase::Hit(const glm::vec3& _pos, float _velocity) {
    // The sign flips, so 300 sets the nearest point's velocity to -2, replacing what it had.
    Hit(GetIndex(_pos), _velocity / -150);
}

void PoleVisualBase::AddVelocity(float _velocity) {
    // Adds to the existing velocities instead of replacing them: 300 lowers each by 0.1.
    for (PointSetting& point : pointSettings) point.Velocity -= _velocity / 3000;
}

int PoleVisualBase::GetIndex(const glm::vec3& _position) const {
    int nearest = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < PointCount(); ++i) {
        const glm::vec3 world =
            transform()->TransformPoint(pointSettings[static_cast<std::size_t>(i)].Position);
        // The squared distance ranks points just as the distance would, without a square root.
        const float distance = glm::dot(world - _position, world - _position);
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void PoleVisualBase::Update() {
    CreateMesh();
}
