#include "pole/PoleVisualV2.h"

#include <algorithm>

void PoleVisualV2::MoveTo(int i, float y) {
    PointSetting& point = pointSettings[static_cast<std::size_t>(i)];
    point.UpdatePosition({point.Position.x, y, point.Position.z});
}

void PoleVisualV2::Update() {
    const int n = PointCount();
    auto s = [this](int i) { return snapshot_[static_cast<std::size_t>(i)].y; };
    auto takeSnapshot = [this] {
        snapshot_.clear();
        for (const PointSetting& point : pointSettings) snapshot_.push_back(point.Position);
    };

    // Bound points take their target's height and depth; the others stay.
    for (PointSetting& point : pointSettings) point.UpdatePosition(point.Position);

    for (int pass = 0; pass < elasticityCounts; ++pass) {
        takeSnapshot();
        for (int i = 0; i < n; ++i) {
            float sum = 0;
            if (i > 0) sum += s(i - 1) - s(i);
            if (i < n - 1) sum += s(i + 1) - s(i);
            MoveTo(i, pointSettings[static_cast<std::size_t>(i)].Position.y + elasticityValue * sum);
        }
    }

    if (tensionIndexes >= 1) {
        // A pole cut to nothing (or less) gets no tension rather than an inverted range.
        const float limit = n > 0 ? std::max(CurrentSize() / static_cast<float>(n), 0.0f) : 0;
        for (int pass = 0; pass < tensionIndexes; ++pass) {
            takeSnapshot();
            for (int i = 0; i < n; ++i) {
                if (pointSettings[static_cast<std::size_t>(i)].customPosition) continue;
                // How far the point lies off the straight line through the two points beyond it, each side.
                float sum = 0;
                if (i < n - 2) sum += 2 * s(i + 1) - s(i + 2) - s(i);
                if (i >= 2) sum += 2 * s(i - 1) - s(i - 2) - s(i);
                MoveTo(i, pointSettings[static_cast<std::size_t>(i)].Position.y +
                              tensionValue * std::clamp(sum, -limit, limit));
            }
        }
    }
    CreateMesh();
}
