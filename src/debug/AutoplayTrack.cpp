/*
 * Turns the level's colliders and the runner's own into the plain numbers the jump planner works
 * with. LookAlongTrack sorts colliders by tag and component, boxes those it knows, and projects
 * each box on the runner's level forward and right to get spans in metres. MeasureRunner reads the
 * sizes of body and pole the same way, from world scale. Both results are snapshots: distances
 * count from where the runner stands at the call, so they go stale as it moves.
 */
#include "debug/AutoplayTrack.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "interactables/PoleSizeModifier.h"
#include "level/Ground.h"
#include "player/Character.h"
#include "pole/PoleVisualBase.h"
#include "pole/Rail.h"

namespace {

// A collider's world extent as a box: its centre and three half edges.
struct WorldBox {
    glm::vec3 centre{0};
    std::array<glm::vec3, 3> half{};

    // Half the box's extent along a direction, which must have unit length. The farthest corner
    // takes each half edge with the sign that helps, hence the sum of absolute values: a 1 m
    // square turned by 45 degrees reaches 0.71, not 0.5.
    float Reach(const glm::vec3& _direction) const {
        return std::abs(glm::dot(half[0], _direction)) + std::abs(glm::dot(half[1], _direction)) +
               std::abs(glm::dot(half[2], _direction));
    }
};

WorldBox BoxOf(const eq::Collider& _collider) {
    const glm::mat4& toWorld = _collider.transform()->localToWorldMatrix();
    const eq::ColliderShape shape = _collider.shape();
    std::array<glm::vec3, 3> axes{};
    std::array<float, 3> scale{};
    for (int i = 0; i < 3; ++i) {
        axes[i] = glm::vec3(toWorld[i]);
        scale[i] = glm::length(axes[i]);
        // An axis scaled to zero stays a zero vector instead of becoming NaN, and its half edge is
        // then zero too.
        if (scale[i] > 0) axes[i] /= scale[i];
    }
    std::array<float, 3> extent{};
    switch (shape.kind) {
        case eq::ColliderShape::Kind::Box:
            for (int i = 0; i < 3; ++i) extent[i] = shape.size[i] * scale[i] / 2;
            break;
        case eq::ColliderShape::Kind::Sphere:
            extent.fill(shape.radius * std::max({scale[0], scale[1], scale[2]}));
            break;
        case eq::ColliderShape::Kind::Capsule:
        case eq::ColliderShape::Kind::Cylinder: {
            const int along = std::clamp(shape.direction, 0, 2);
            const int a = (along + 1) % 3;
            const int b = (along + 2) % 3;
            const float radius = shape.radius * std::max(scale[a], scale[b]);
            // The height takes in the round ends, so the half length is at least the radius:
            // height 1 with radius 0.8 gives 0.8, not 0.5.
            extent[along] = std::max(shape.height / 2 * scale[along], radius);
            extent[a] = extent[b] = radius;
            break;
        }
    }
    WorldBox box;
    box.centre = glm::vec3(toWorld * glm::vec4(_collider.center(), 1));
    for (int i = 0; i < 3; ++i) box.half[i] = axes[i] * extent[i];
    return box;
}

// Drops the vertical part, so slopes don't shorten distances along the track. A direction that
// points straight up or down has no heading left and falls back to +z rather than dividing by
// zero.
glm::vec3 Flat(glm::vec3 _direction) {
    _direction.y = 0;
    const float length = glm::length(_direction);
    return length > 0 ? _direction / length : glm::vec3(0, 0, 1);
}

}  // namespace

TrackView LookAlongTrack(const eq::GameObject& _level, const eq::Transform& _runner, float _behind,
                         float _ahead) {
    const glm::vec3 origin = _runner.position();
    const glm::vec3 forward = Flat(_runner.forward());
    const glm::vec3 right = Flat(_runner.right());
    TrackView view;
    for (const eq::Collider* collider : _level.GetComponentsInChildren<eq::Collider>()) {
        const eq::GameObject* object = collider->gameObject();
        const bool rail = object->CompareTag("Rail") && !collider->isTrigger();
        const bool floor = !collider->isTrigger() && object->GetComponent<Ground>() != nullptr;
        // Unlike rails and floors, an obstacle counts whether or not its collider is a trigger.
        const bool block = object->CompareTag("Obstacle");
        const bool finish = object->CompareTag("Finish");
        const PoleSizeModifier* pickup = collider->isTrigger() && object->CompareTag("Interactable")
                                             ? object->GetComponent<PoleSizeModifier>()
                                             : nullptr;
        if (!rail && !floor && !block && !finish && !pickup) continue;
        const WorldBox box = BoxOf(*collider);
        const float along = glm::dot(box.centre - origin, forward);
        const float length = box.Reach(forward);
        const float from = along - length;
        const float to = along + length;
        // Both limits are signed positions along forward, so a stretch behind the runner needs a
        // negative `_behind`. A piece that is partly inside keeps its whole span: with -2, a rail
        // from -5 to 1 stays as it is.
        if (to < _behind || from > _ahead) continue;
        const float across = glm::dot(box.centre - origin, right);
        const float width = box.Reach(right);
        const float height = box.Reach({0, 1, 0});
        const float top = box.centre.y + height;
        const float bottom = box.centre.y - height;
        // The first match wins, so a solid collider tagged as a rail that also has Ground becomes
        // a rail only.
        if (rail) {
            const Rail* component = object->GetComponent<Rail>();
            view.rails.push_back({from, to, across, top, bottom, component && component->lavaPole,
                                  component ? component->BurnRate() : 0});
        } else if (floor) {
            view.floors.push_back({from, to, across - width, across + width, top});
        } else if (block) {
            view.blocks.push_back({from, to, across - width, across + width, bottom, top, across});
        } else if (pickup) {
            view.pickups.push_back(
                {from, to, across - width, across + width, bottom, top, pickup->sizeUpdate});
        } else if (!view.finish || from < *view.finish) {
            // Of several finish colliders the nearest start stays, in whatever order they come: 40
            // and then 35 leaves 35.
            view.finish = from;
        }
    }
    return view;
}

// Whatever is not measured here, such as rayStart and restSink, keeps the default of RunnerShape.
RunnerShape MeasureRunner(const Character& _runner, float _groundRayLength) {
    RunnerShape shape;
    shape.rayLength = _groundRayLength;
    const eq::Transform* self = _runner.transform();
    const glm::vec3 scale = self->lossyScale();
    // The capsule found may be the pole's own; the body then keeps its default sizes.
    if (const auto* body = _runner.GetComponent<eq::CapsuleCollider>();
        body && body != _runner.poleCollider.get()) {
        const float half = std::max(body->height() / 2, body->radius()) * scale.y;
        shape.bodyRadius = body->radius() * std::max(scale.x, scale.z);
        // A centre above the origin takes from the lower reach and adds to the upper: half 0.9
        // with centre 0.1 gives 0.8 below and 1.0 above.
        shape.bodyBelow = half - body->center().y * scale.y;
        shape.bodyAbove = half + body->center().y * scale.y;
    }
    if (const eq::CapsuleCollider* pole = _runner.poleCollider.get()) {
        shape.poleAbove = pole->transform()->TransformPoint(pole->center()).y - self->position().y;
        shape.poleRadius = pole->radius() * pole->transform()->lossyScale().y;
        shape.poleHalf = pole->height() / 2;
    }
    const PoleVisualBase* visual = _runner.poleVisual.get();
    shape.poleHalf = visual ? visual->CurrentSize() / 2 : 0;
    return shape;
}
