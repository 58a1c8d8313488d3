#pragma once
#include "engine/core/Component.h"

// Developer keys while a level runs: W wins it, D loses it.
class DebugLevelKeys : public eq::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnLevelStart() { levelRunning_ = true; }
    // However the level ended, the keys rest until the next start.
    void OnLevelEnd() { levelRunning_ = false; }
    void Subscribe(bool subscribe);

    bool levelRunning_ = false;
};
