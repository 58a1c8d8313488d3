/*
 * Gives asset tests a component whose reflected fields cover plain values, references, bindings
 * and lists, plus one with no fields. Visit hands the fields to whatever visitor is passed in,
 * while Awake and Ping change counters and flags that Visit leaves out. A test calls
 * RegisterTestComponents before it relies on the names "Spinner", "Marker" or "Ping".
 */
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/MethodBinding.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"

namespace eq::test {

struct Tint {
    glm::vec4 color{1};
    template <class V>
    void Visit(V& v) {
        FIELD(color);
    }
};

// A component with one field of each reference kind, and state that is not reflected.
class Spinner : public Component {
public:
    float speed = 1;
    std::string label = "unset";
    glm::vec3 axis{0, 1, 0};
    Ref<Transform> pivot;
    Ref<Spinner> partner;
    Ref<GameObject> target;
    AssetRef<Tint> tint;
    TemplateRef spawn;
    MethodBinding onDone;
    std::vector<Ref<Transform>> waypoints;
    std::vector<MethodBinding> onSteps;

    template <class V>
    void Visit(V& v) {
        FIELD(speed);
        FIELD(label);
        FIELD(axis);
        FIELD(pivot);
        FIELD(partner);
        FIELD(target);
        FIELD(tint);
        FIELD(spawn);
        FIELD(onDone);
        FIELD(waypoints);
        FIELD(onSteps);
    }

    void Awake() override {
        // Static, so it counts across instances and tests and is not reset here; compare it with a
        // value taken beforehand.
        ++awakenings;
        awoken = true;
        // Records whether the reference was already filled in when Awake ran, which a later look
        // at pivot could not tell.
        pivotSetAtAwake = static_cast<bool>(pivot);
    }
    void Ping() { ++pings; }

    static inline int awakenings = 0;
    int pings = 0;
    int turns = 0;  // runtime state: copies start from zero
    bool awoken = false;
    bool pivotSetAtAwake = false;
};

// A component without fields.
class Marker : public Component {};

inline void RegisterTestComponents() {
    // The static initializer runs once per process, so repeated calls from different tests do not
    // register the names twice.
    static const bool registered = [] {
        ComponentRegistry::Register<Spinner>("Spinner");
        ComponentRegistry::Register<Marker>("Marker");
        Methods::Register<Spinner>("Ping", &Spinner::Ping);
        return true;
    }();
    (void)registered;
}

}  // namespace eq::test
