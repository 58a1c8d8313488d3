#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eq {

class GameObject;
class Transform;
class Scene;
class Collider;    // engine/physics
struct Collision;  // engine/physics

// Behaviour attached to a game object. The scene calls the lifecycle methods below; inactive
// objects and disabled components get no per-frame, physics or contact calls.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Marked by Destroy (of it or its object); it leaves at the end of the frame.
    bool IsDestroyed() const;

    template <class T>
    T* GetComponent() const;

    // Calls a registered method by name after `seconds` of scaled game time.
    void Invoke(std::string_view method, float seconds);
    void Invoke(std::function<void()> call, float seconds);
    // Drops all of this component's pending delayed calls.
    void CancelInvoke();
    bool IsInvoking() const;

    // Starts a routine now; it runs until its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle, in the order the scene calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Contacts, delivered after each physics step to the collider's object and its body's object.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace eq
