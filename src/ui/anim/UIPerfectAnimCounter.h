#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Counts scores that follow each other quickly; after the cohort's number of them it shows a
// perfect text in its container. A score that comes too late breaks the streak and counts for
// nothing, so the next one starts afresh.
class UIPerfectAnimCounter : public eq::Component {
public:
    int count = 0;
    // Game time by which the next score must come to keep the streak.
    float nextHitLimit = 0;
    eq::Ref<eq::Transform> container;

    void SetContainer(eq::Transform* _container) { container = _container; }
    void OnPlayerScore(int _scoreToGive);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool _subscribe);
};
