#pragma once
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"

namespace eq {

struct SplineNode {
    glm::vec3 position{0};
    // The handle as an offset from `position`: the curve leaves the node towards position + direction
    // and arrives at it from position - direction. Moving a node therefore moves its handles with it.
    // Zero handles make straight segments.
    glm::vec3 direction{0};

    template <class V>
    void Visit(V& v) {
        FIELD(position);
        FIELD(direction);
    }
};

// Where a path is at some distance along it, facing along the path with world up as up.
struct SplineSample {
    glm::vec3 location{0};
    glm::quat rotation{1, 0, 0, 0};
};

// A path of cubic Bézier segments between consecutive nodes, sampled by distance along it. The
// arc-length table is rebuilt on the first query after the nodes change.
class Spline {
public:
    void AddNode(const SplineNode& node);
    void SetNode(int index, const SplineNode& node);  // an index out of range is logged and ignored
    void Clear();

    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    const SplineNode& Node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    std::span<const SplineNode> Nodes() const { return nodes_; }

    float Length() const;
    // Distances before the start or past the end clamp to it. Without nodes the sample is the origin
    // facing +z; with one node it is that node facing along its direction. Where the path runs
    // straight up or down, world forward serves as up.
    SplineSample SampleAtDistance(float distance) const;

    template <class V>
    void Visit(V& v) {
        v("nodes", nodes_);
        tableStale_ = true;  // the visitor may have changed the nodes
    }

private:
    // The four control points of the segment from node `segment` to the next.
    struct Segment {
        glm::vec3 p0, p1, p2, p3;
        glm::vec3 PositionAt(float t) const;
        glm::vec3 DirectionAt(float t) const;
    };
    struct TablePoint {
        float distance = 0;
        int segment = 0;
        float t = 0;
    };

    Segment SegmentAt(int segment) const;
    void RebuildTableIfStale() const;

    std::vector<SplineNode> nodes_;
    mutable std::vector<TablePoint> table_;
    mutable bool tableStale_ = true;
};

}  // namespace eq
