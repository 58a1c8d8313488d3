#include "pole/PoleVisual.h"

#include <cmath>

void PoleVisual::CreatePoints() {
    PoleVisualBase::CreatePoints();
    const std::size_t n = pointSettings.size();
    waveAcceleration.assign(n, 0);
    leftDeltas.assign(n, 0);
    rightDeltas.assign(n, 0);
}

void PoleVisual::Raise(int i, float dy) {
    PointSetting& point = pointSettings[static_cast<std::size_t>(i)];
    point.UpdatePosition(point.Position + glm::vec3(0, dy, 0));
}

void PoleVisual::Update() {
    const int n = PointCount();
    auto y = [this](int i) { return pointSettings[static_cast<std::size_t>(i)].Position.y; };
    auto v = [this](int i) -> float& { return pointSettings[static_cast<std::size_t>(i)].Velocity; };
    auto at = [](std::vector<float>& values, int i) -> float& { return values[static_cast<std::size_t>(i)]; };

    // Springs. Pinned and bound points integrate their velocity too, though they do not move with it.
    for (int i = 0; i < n; ++i) {
        at(waveAcceleration, i) = -kConst * y(i) - d * v(i);
        Raise(i, v(i));
        v(i) += at(waveAcceleration, i);
    }
    // Spread, velocities first: every delta reads the heights the springs left.
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            at(leftDeltas, i) = extentionForce * (y(i) - y(i - 1));
            v(i - 1) += at(leftDeltas, i);
        }
        if (i < n - 1) {
            at(rightDeltas, i) = extentionForce * (y(i) - y(i + 1));
            v(i + 1) += at(rightDeltas, i);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0) Raise(i - 1, at(leftDeltas, i));
        if (i < n - 1) Raise(i + 1, at(rightDeltas, i));
    }
    // Second bend: the points beyond each pin are pushed up by the slope on their side toward the middle.
    if (inRestriction) {
        const int r = railIndex;
        for (int i = 0; i < n; ++i) {
            if (i >= 2 && i > n - 1 - r) v(i) += secondBend * std::abs(y(i - 2) - y(i - 1));
            if (i < n - 2 && i < r) v(i) += secondBend * std::abs(y(i + 2) - y(i + 1));
        }
    }
    CreateMesh();
}
