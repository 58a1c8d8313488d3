#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Teaches the one touch until the first level is won. On the main page it shows `firstPlay` (how to
// hold and let go) instead of `regular`; with `duringPlay` it lives over the game instead and, while
// the first level runs, shows `holdHint` with the finger up and `releaseHint` with it down. The hints
// step aside while the game is frozen (the pause overlay), and come back with the run.
class FirstPlayTutorial : public eq::Component {
public:
    eq::Ref<eq::GameObject> firstPlay;
    eq::Ref<eq::GameObject> regular;
    eq::Ref<eq::GameObject> holdHint;
    eq::Ref<eq::GameObject> releaseHint;
    bool duringPlay = false;

    template <class V>
    void Visit(V& v) {
        FIELD(firstPlay);
        FIELD(regular);
        FIELD(holdHint);
        FIELD(releaseHint);
        FIELD(duringPlay);
    }

    // No level won yet: the saved level is still the first.
    static bool IsFirstPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void OnLevelStart();
    void OnLevelEnd();
    void OnTap();
    void OnRelease();

private:
    void Subscribe(bool _subscribe);
    void ShowHints();

    bool subscribed_ = false;
    bool running_ = false;
    bool held_ = false;
    bool frozen_ = false;
};
