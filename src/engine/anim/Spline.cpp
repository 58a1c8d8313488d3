#include "engine/anim/Spline.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace eq {

namespace {

// Steps per segment of the arc-length table: chords this short put a sample within a hair of its
// distance on the tight curves of a layer path.
constexpr int kStepsPerSegment = 32;
constexpr float kTiny = 1e-6f;

const glm::vec3 kWorldUp{0, 1, 0};
const glm::vec3 kWorldForward{0, 0, 1};

bool IsTiny(const glm::vec3& v) {
    return glm::dot(v, v) < kTiny * kTiny;
}

glm::quat Facing(const glm::vec3& direction) {
    if (IsTiny(direction)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 forward = glm::normalize(direction);
    const bool vertical = IsTiny(glm::cross(kWorldUp, forward));
    return glm::quatLookAtLH(forward, vertical ? kWorldForward : kWorldUp);
}

}  // namespace

glm::vec3 Spline::Segment::PositionAt(float t) const {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Spline::Segment::DirectionAt(float t) const {
    const float u = 1 - t;
    const glm::vec3 derivative = 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    if (!IsTiny(derivative)) return derivative;
    // The derivative vanishes at an end whose handle is zero; the curve still leaves (or arrives) along
    // the first control point that differs from that end.
    const glm::vec3 fromStart[] = {p1 - p0, p2 - p0, p3 - p0};
    const glm::vec3 intoEnd[] = {p3 - p2, p3 - p1, p3 - p0};
    for (const glm::vec3& candidate : t < 0.5f ? fromStart : intoEnd)
        if (!IsTiny(candidate)) return candidate;
    return derivative;
}

void Spline::AddNode(const SplineNode& node) {
    nodes_.push_back(node);
    tableStale_ = true;
}

void Spline::SetNode(int index, const SplineNode& node) {
    if (index < 0 || index >= NodeCount()) {
        Log::Error("Spline: no node " + std::to_string(index) + " to set among " +
                   std::to_string(NodeCount()));
        return;
    }
    nodes_[static_cast<std::size_t>(index)] = node;
    tableStale_ = true;
}

void Spline::Clear() {
    nodes_.clear();
    tableStale_ = true;
}

Spline::Segment Spline::SegmentAt(int segment) const {
    const SplineNode& from = nodes_[static_cast<std::size_t>(segment)];
    const SplineNode& to = nodes_[static_cast<std::size_t>(segment) + 1];
    return {from.position, from.position + from.direction, to.position - to.direction, to.position};
}

void Spline::RebuildTableIfStale() const {
    if (!tableStale_) return;
    tableStale_ = false;
    table_.clear();
    if (nodes_.size() < 2) return;
    table_.push_back({0, 0, 0});
    float distance = 0;
    for (int segment = 0; segment + 1 < NodeCount(); ++segment) {
        const Segment curve = SegmentAt(segment);
        glm::vec3 previous = curve.p0;
        for (int step = 1; step <= kStepsPerSegment; ++step) {
            const float t = static_cast<float>(step) / kStepsPerSegment;
            const glm::vec3 point = curve.PositionAt(t);
            distance += glm::distance(previous, point);
            table_.push_back({distance, segment, t});
            previous = point;
        }
    }
}

float Spline::Length() const {
    RebuildTableIfStale();
    return table_.empty() ? 0 : table_.back().distance;
}

SplineSample Spline::SampleAtDistance(float distance) const {
    RebuildTableIfStale();
    if (nodes_.empty()) return {};
    if (table_.empty()) return {nodes_.front().position, Facing(nodes_.front().direction)};

    if (!(distance > 0)) distance = 0;  // before the start, or NaN
    // The first table point beyond `distance`, or the last one when it lies past the end.
    const auto after = std::upper_bound(table_.begin() + 1, table_.end() - 1, distance,
                                        [](float d, const TablePoint& point) { return d < point.distance; });
    const TablePoint& end = *after;
    const TablePoint& start = *(after - 1);
    // A step that starts a segment is measured from t = 0 of that segment, not from the previous one's end.
    const float startT = start.segment == end.segment ? start.t : 0;
    const float span = end.distance - start.distance;
    const float fraction = span > 0 ? std::clamp((distance - start.distance) / span, 0.0f, 1.0f) : 0;
    const float t = startT + (end.t - startT) * fraction;
    const Segment curve = SegmentAt(end.segment);
    return {curve.PositionAt(t), Facing(curve.DirectionAt(t))};
}

}  // namespace eq
