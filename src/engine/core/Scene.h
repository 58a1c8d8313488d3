#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SmallFunction.h"

namespace eq {

// Owns every game object and runs their lifecycle calls. Loops walk a snapshot of the objects that
// existed when the pass began: an object created during a pass gets its first call in the next frame,
// and a destroyed one is skipped from the moment it is marked.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs; the first one constructed until it is destroyed.
    static Scene* Active();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Marks the object (and its children) or the component; it leaves at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void Destroy(GameObject* object, float delaySeconds);

    // While a build scope is open, new components are not woken; when the outermost scope closes,
    // each gets Awake and OnEnable in creation order. Templates build whole trees inside one.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Components made while a turn scope is open take their turns (Start, then each frame's calls)
    // right after `anchor`'s, as if they had been made with it: a part of the scene built when first
    // needed runs in the turn it would have had built with the rest. Scopes do not nest.
    class TurnScope {
    public:
        TurnScope(Scene& scene, const Component& anchor);
        ~TurnScope();
        TurnScope(const TurnScope&) = delete;
        TurnScope& operator=(const TurnScope&) = delete;

    private:
        Scene& scene_;
    };

    // The first active object with this name.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Something is marked destroyed and not freed yet (until the end of the frame).
    bool HasPendingDestruction() const {
        return !pendingDestroy_.empty() || !pendingComponentDestroy_.empty();
    }
    // Counts the changes of any object's layer, so systems that follow layers notice one cheaply.
    std::uint64_t layerChanges() const { return layerChanges_; }
    std::vector<GameObject*> RootObjects() const;

    // Frame phases, called by the game loop in this order.
    void StartPending();
    void FixedUpdate();
    void Update();
    void RunDelayedCalls();
    void LateUpdate();
    void EndOfFrame();
    void SendApplicationPause(bool paused);

    // Used by Component.
    void ScheduleCall(Component* owner, SmallFunction<void()> call, float seconds);
    void CancelCalls(const Component* owner);
    bool HasCalls(const Component* owner) const;
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);

private:
    friend class GameObject;
    friend class Component;

    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        SmallFunction<void()> call;
        double due;
        std::uint64_t order;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle root;
        std::unique_ptr<RoutineState> state;
        bool stopped = false;
    };

    void OnComponentAdded(Component* component);
    void Wake(Component* component);
    void Enable(Component* component);
    void SetComponentEnabled(Component* component, bool enabled);
    void ObjectActivated(GameObject* object);
    void ObjectDeactivated(GameObject* object);
    void MarkDestroyed(GameObject* object);
    void FreeObject(GameObject* object);
    void DetachDying();
    void DestroyRoutine(RunningRoutine& routine);
    void ResumeRoutine(RunningRoutine& routine);
    // Moves the records of ended routines to the spares.
    void RetireEndedRoutines();
    template <class Call>
    void ForEachLive(const std::vector<Component*>& list, Call call);
    std::uint64_t NextSerial();
    void AddToLists(Component* component);
    // Puts the components made in a turn scope into the lists at their turns.
    void PlaceLateComponents();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // Those of a class that overrides each per-frame call, in creation order too.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;  // enabled since the last StartPending, not started yet
    std::vector<Component*> starting_;    // the queue StartPending is working through
    std::vector<Component*> awakeQueue_;  // components built inside a build scope
    // Made in a turn scope, so their turns lie before the last made; in the lists from StartPending on.
    std::vector<Component*> placedLate_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> dueCalls_;  // the calls being run by RunDelayedCalls
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<std::unique_ptr<RunningRoutine>> spareRoutines_;
    // EndOfFrame's working lists, kept so a frame that destroys something allocates nothing.
    std::vector<Component*> dying_;
    std::vector<GameObject*> dyingObjects_;
    std::vector<GameObject*> dyingRoots_;
    std::vector<GameObject*> walk_;
    std::vector<Transform*> dyingParents_;
    std::uint64_t layerChanges_ = 0;
    std::uint64_t nextCallOrder_ = 0;
    // Serials leave room after each for the components of a turn scope anchored on it.
    static constexpr std::uint64_t kTurnRoom = std::uint64_t{1} << 20;
    std::uint64_t nextSerial_ = 0;
    std::uint64_t turnSerial_ = 0;  // the last serial given in the open turn scope, 0 when none is open
    std::uint64_t turnEnd_ = 0;     // the first serial past the open scope's room
    int buildDepth_ = 0;
    bool tearingDown_ = false;
};

}  // namespace eq
