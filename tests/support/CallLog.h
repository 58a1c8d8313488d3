#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eq::test {

// Records every lifecycle call it receives as "<label>.<call>", so tests can assert exact orders.
class CallLog : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string label = "c";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* call) {
        if (calls) calls->push_back(label + "." + call);
    }
};

// A scene with its loop and a fixed frame time, reset to time zero.
class SceneContext {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    SceneContext() { Time::Reset(); }
    ~SceneContext() { Time::Reset(); }

    void Frames(int count, float dt = kFrame) { loop.RunFrames(count, dt); }

    Scene scene;
    GameLoop loop{scene};
};

}  // namespace eq::test
