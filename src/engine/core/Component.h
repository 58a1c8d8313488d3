#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SmallFunction.h"

namespace eq {

class GameObject;
class Transform;
class Scene;
class Collider;    // engine/physics
struct Collision;  // engine/physics
class Component;

namespace detail {
// A dense number for each component class, given when a component joins an object, so a typed
// lookup is an index into a per-type table instead of a walk of the class hierarchy.
int ComponentClassIndex(const std::type_info& type);

// Which per-frame calls a component class makes use of, so the scene calls only those that do.
enum FrameCall : std::uint8_t {
    kFixedUpdateCall = 1,
    kUpdateCall = 2,
    kLateUpdateCall = 4,
    kEveryFrameCall = 7
};

// A cell of a cast table: 0 until that pair is first met, then kCastNone or the offset plus one
// (offsets are multiples of a pointer's size, so none is -1).
inline constexpr std::int32_t kCastUnknown = 0;
inline constexpr std::int32_t kCastNone = std::numeric_limits<std::int32_t>::min();
// Classes past this many are cast the slow way each time. The tables are fixed, so that a class met
// for the first time in play costs no allocation.
inline constexpr std::size_t kCastTableClasses = 512;

// For each class index: whether that class is a T and, for interfaces outside the component
// hierarchy, how far the T part lies from the Component part. Filled on first use of each pair.
template <class T>
std::array<std::int32_t, kCastTableClasses>& CastTable() {
    static constinit std::array<std::int32_t, kCastTableClasses> table{};
    return table;
}
}  // namespace detail

// `component` as a T, or null: a component class or any interface the component's class implements.
template <class T>
T* ComponentCast(Component* component);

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
    void Invoke(SmallFunction<void()> call, float seconds);
    // Drops all of this component's pending delayed calls.
    void CancelInvoke();
    bool IsInvoking() const;

    // Starts a routine now; it runs until its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Made the way an object adds components: knowing which per-frame calls T overrides.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args);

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
    // A kept tree this component belongs to is taken again (see TreeSnapshot): put the state that is
    // not a reflected field back the way a fresh build leaves it, before the tree is switched on.
    virtual void OnReuse() {}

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
    friend class TreeSnapshot;
    template <class T>
    friend T* ComponentCast(Component* component);

    GameObject* gameObject_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order, which Start follows
    int classIndex_ = -1;
    std::uint8_t frameCalls_ = detail::kEveryFrameCall;  // unknown class: every call, to be safe
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool destroyed_ = false;
};

namespace detail {
// A class declares its own override of a per-frame call (or inherits one) unless the call names
// Component's empty one. Where that cannot be told (a private or overloaded name) it counts as used.
template <class T>
constexpr std::uint8_t FrameCallsOf() {
    std::uint8_t calls = kEveryFrameCall;
    if constexpr (requires { &T::FixedUpdate; })
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            calls &= ~kFixedUpdateCall;
    if constexpr (requires { &T::Update; })
        if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) calls &= ~kUpdateCall;
    if constexpr (requires { &T::LateUpdate; })
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            calls &= ~kLateUpdateCall;
    return calls;
}
}  // namespace detail

template <class T, class... Args>
std::unique_ptr<T> Component::Create(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameCalls_ = detail::FrameCallsOf<T>();
    return component;
}

template <class T>
T* ComponentCast(Component* component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return component;
    } else {
        const auto index = static_cast<std::size_t>(component->classIndex_);
        if (component->classIndex_ < 0 || index >= detail::kCastTableClasses)
            return dynamic_cast<T*>(component);
        std::int32_t& cell = detail::CastTable<Plain>()[index];
        if (cell == detail::kCastUnknown) {
            const T* cast = dynamic_cast<T*>(component);
            if (!cast) {
                cell = detail::kCastNone;
            } else {
                const auto offset =
                    reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
                cell = static_cast<std::int32_t>(offset) + 1;
            }
        }
        if (cell == detail::kCastNone) return nullptr;
        if constexpr (std::is_base_of_v<Component, Plain>)
            return static_cast<T*>(component);
        else
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (cell - 1));
    }
}

}  // namespace eq
