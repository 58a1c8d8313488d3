/*
 * Keeps a tree of game objects and drives their components through waking, starting, per-frame
 * calls and destruction. A new component gets a serial that fixes its turn, is woken at once or
 * when the build scope closes, and then waits in a queue for its Start. The frame passes walk
 * lists sorted by serial, while delayed calls and coroutines share one step of their own.
 * Destruction only marks and queues; memory is released in EndOfFrame, so raw pointers held by the
 * lists stay usable during a frame's passes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eq {
namespace {
Scene* g_active = nullptr;
}

Scene::Scene() {
    if (!g_active) g_active = this;
    // Room for the delayed calls of a busy frame, so that scheduling them in play allocates nothing.
    constexpr std::size_t kCallsAhead = 64;
    calls_.reserve(kCallsAhead);
    dueCalls_.reserve(kCallsAhead);
    // Records for the routines of a busy frame, made now so that the first ones started in play take
    // nothing from the heap either.
    constexpr std::size_t kRoutinesAhead = 32;
    routines_.reserve(kRoutinesAhead);
    spareRoutines_.reserve(kRoutinesAhead);
    for (std::size_t i = 0; i < kRoutinesAhead; ++i) {
        auto& spare = spareRoutines_.emplace_back(std::make_unique<RunningRoutine>());
        spare->state = std::make_unique<RoutineState>();
    }
}

Scene::~Scene() {
    // Set before anything is destroyed, so an OnDisable or OnDestroy run below can neither
    // schedule a call nor start a routine on a scene that is going away.
    tearingDown_ = true;
    for (GameObject* root : RootObjects()) Destroy(root);
    EndOfFrame();
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() {
    return g_active;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* created = object.get();
    objects_.push_back(std::move(object));
    if (parent) created->transform()->SetParent(parent, false);
    return created;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform()->parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name)
            return object.get();
    return nullptr;
}

// ---- waking, enabling, activating

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest by count: closing an inner one takes the depth from 2 to 1 and wakes nothing.
    // During the sweep the depth is already 0.
    if (--scene_.buildDepth_ > 0) return;
    // Awake may build more objects; those wake in the same sweep, after the ones queued before them.
    for (std::size_t i = 0; i < scene_.awakeQueue_.size(); ++i) scene_.Wake(scene_.awakeQueue_[i]);
    scene_.awakeQueue_.clear();
}

Scene::TurnScope::TurnScope(Scene& scene, const Component& anchor) : scene_(scene) {
    // With an anchor serial of 3145728 the components made in the scope get 3145729, 3145730 and
    // so on, all below 4194304, the next ordinary serial. Sorting by serial therefore puts them
    // right after the anchor.
    scene_.turnSerial_ = anchor.serial_;
    scene_.turnEnd_ = anchor.serial_ + kTurnRoom;
}

Scene::TurnScope::~TurnScope() {
    scene_.turnSerial_ = 0;
}

std::uint64_t Scene::NextSerial() {
    // A scope that has used up its room goes on with ordinary turns, the last.
    if (turnSerial_ != 0 && turnSerial_ + 1 < turnEnd_) return ++turnSerial_;
    // Ordinary serials are multiples of kTurnRoom, starting at kTurnRoom itself because the step
    // comes before the return. Serial 0 is thus never handed out and can mean that no turn scope
    // is open.
    nextSerial_ += kTurnRoom;
    return nextSerial_;
}

// Inserts the component by serial into the full list and into the list of each per-frame call
// flagged in its frameCalls_. The usual newcomer has the highest serial and is appended without a
// search. An insertion further forward shifts the entries behind it, so it must not happen while a
// pass is walking the list.
void Scene::AddToLists(Component* component) {
    const auto add = [component](std::vector<Component*>& list) {
        const std::uint64_t serial = component->serial_;
        const auto later = list.empty() || list.back()->serial_ < serial
                               ? list.end()
                               : std::upper_bound(list.begin(), list.end(), serial,
                                                  [](std::uint64_t s, const Component* c) { return s < c->serial_; });
        list.insert(later, component);
    };
    add(components_);
    if (component->frameCalls_ & detail::kFixedUpdateCall) add(fixedUpdaters_);
    if (component->frameCalls_ & detail::kUpdateCall) add(updaters_);
    if (component->frameCalls_ & detail::kLateUpdateCall) add(lateUpdaters_);
}

void Scene::PlaceLateComponents() {
    for (Component* component : placedLate_) AddToLists(component);
    placedLate_.clear();
}

void Scene::OnComponentAdded(Component* component) {
    // The serial comes first because the choice of list below compares it with the last entry of
    // components_, which is the highest placed so far.
    component->serial_ = NextSerial();
    // One made in its turn joins the lists at once. One whose turn is earlier waits for the next
    // StartPending, so the passes that walk the lists never see them shift; it would not be called
    // before its Start anyway.
    if (components_.empty() || components_.back()->serial_ < component->serial_)
        AddToLists(component);
    else
        placedLate_.push_back(component);
    if (buildDepth_ > 0)
        awakeQueue_.push_back(component);
    else
        Wake(component);
}

void Scene::Wake(Component* component) {
    GameObject* object = component->gameObject();
    // A component on an inactive object is left unwoken here; ObjectActivated brings it back once
    // the object becomes active.
    if (component->destroyed_ || object->IsDestroyed() || !object->activeInHierarchy()) return;
    if (!component->awoken_) {
        // Set before the call, so that activating the object again from inside Awake cannot run
        // Awake a second time.
        component->awoken_ = true;
        component->Awake();
    }
    // Read again after Awake, which may have disabled the component or deactivated or destroyed
    // its object; in those cases there is no OnEnable and no place in the start queue.
    if (component->isActiveAndEnabled()) Enable(component);
}

// Every way into active-and-enabled comes through here, so only those components wait for Start.
void Scene::Enable(Component* component) {
    // Toggling a component several times before its Start runs OnEnable each time but leaves a
    // single entry in the queue.
    if (!component->started_ && !component->queuedForStart_) {
        component->queuedForStart_ = true;
        startQueue_.push_back(component);
    }
    component->OnEnable();
}

void Scene::SetComponentEnabled(Component* component, bool enabled) {
    // Stored even when no callback follows: for a component not yet woken, or on an inactive
    // object, Wake or ObjectActivated reads the flag later.
    component->enabled_ = enabled;
    if (!component->awoken_ || !component->gameObject()->activeInHierarchy() || component->destroyed_) return;
    if (enabled)
        Enable(component);
    else
        component->OnDisable();
}

void Scene::ObjectActivated(GameObject* object) {
    // A component added by an OnEnable below wakes through its own adding; visiting it again here
    // would enable it twice.
    const std::size_t present = object->components_.size();
    for (std::size_t i = 1; i < present; ++i) {
        Component* component = object->components_[i].get();
        if (component->destroyed_) continue;
        // Outside a build scope Wake does the whole job, Awake included on a first activation.
        // Inside one, a component not yet woken is queued for the closing sweep, while one woken
        // earlier only needs enabling and gets that now.
        if (!component->awoken_ || buildDepth_ == 0)
            buildDepth_ > 0 ? awakeQueue_.push_back(component) : Wake(component);
        else if (component->enabled_)
            Enable(component);
    }
}

void Scene::ObjectDeactivated(GameObject* object) {
    for (std::size_t i = 1; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (component->destroyed_ || !component->awoken_) continue;
        // Done for disabled components as well. Delayed calls are not cancelled here, so they
        // still run while the object is inactive.
        StopRoutines(component);  // routines do not survive their object going inactive
        if (component->enabled_) component->OnDisable();
    }
}

// ---- destruction

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->transform()->MarkHierarchyChanged();
    MarkDestroyed(object);
    // Only the top of the marked tree is queued; EndOfFrame finds the descendants by walking down
    // from it.
    pendingDestroy_.push_back(object);
}

void Scene::MarkDestroyed(GameObject* object) {
    // The flag takes effect at once, so Find and RootObjects pass over the whole subtree for the
    // rest of the frame.
    object->destroyed_ = true;
    for (Transform* child : object->transform()->children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component == component->gameObject()->transform()) {
        Log::Error("Destroy: a Transform cannot be removed from " + component->gameObject()->name() +
                   "; destroy the object instead");
        return;
    }
    component->destroyed_ = true;
    component->transform()->MarkHierarchyChanged();
    pendingComponentDestroy_.push_back(component);
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    // The closure keeps a Ref instead of the raw pointer because the object may be destroyed by
    // other means before the delay ends. Destroying it twice is harmless, since the immediate
    // overload ignores null and marked objects.
    Ref<GameObject> target(object);
    ScheduleCall(
        object->transform(), [this, target] { Destroy(target.get()); }, delaySeconds);
}

void Scene::EndOfFrame() {
    // Destruction callbacks may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The working lists are emptied before the swaps, so the pending lists come out empty and
        // collect only what the callbacks below destroy. That becomes the next round of the loop.
        dying_.clear();
        dyingObjects_.clear();
        dying_.swap(pendingComponentDestroy_);
        dyingRoots_.clear();
        dyingRoots_.swap(pendingDestroy_);
        for (GameObject* root : dyingRoots_) {
            walk_.clear();
            walk_.push_back(root);
            while (!walk_.empty()) {
                GameObject* object = walk_.back();
                walk_.pop_back();
                // An object can be reached twice: destroying a child and then its parent in one
                // frame queues both, and the walk from the parent meets the child again.
                if (object->freeing_) continue;
                object->freeing_ = true;
                dyingObjects_.push_back(object);
                for (std::size_t i = 1; i < object->components_.size(); ++i)
                    dying_.push_back(object->components_[i].get());
                for (Transform* child : object->transform()->children()) walk_.push_back(child->gameObject());
            }
        }
        dyingRoots_.clear();
        for (std::size_t i = 0; i < dying_.size(); ++i) {
            Component* component = dying_[i];
            // Components that die with their object were not marked one by one; the list clean-up
            // below goes by this flag.
            component->destroyed_ = true;
            StopRoutines(component);
            // Calls and routines are matched by the owner's address, so they are dealt with before
            // that memory is freed and could be given to another component.
            CancelCalls(component);
            if (!component->awoken_) continue;
            // OnDisable precedes OnDestroy and is left out for a component that was already
            // disabled or inactive. The parent links are still whole here, as DetachDying runs
            // after the callbacks.
            if (component->enabled_ && component->gameObject()->activeInHierarchy()) component->OnDisable();
            component->OnDestroy();
        }
        const auto gone = [](Component* c) { return c->destroyed_; };
        // Every list of raw pointers is purged while the components still exist, because the test
        // reads their flag.
        std::erase_if(components_, gone);
        std::erase_if(placedLate_, gone);
        std::erase_if(fixedUpdaters_, gone);
        std::erase_if(updaters_, gone);
        std::erase_if(lateUpdaters_, gone);
        std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
        std::erase_if(awakeQueue_, [](Component* c) { return c->destroyed_; });
        for (Component* component : dying_) {
            GameObject* owner = component->gameObject();
            // Components of a dying object are freed with it below. Only those destroyed on their
            // own are taken out of a surviving owner, which frees them.
            if (owner->freeing_) continue;
            std::erase_if(owner->components_, [component](const auto& c) { return c.get() == component; });
            owner->transform()->MarkHierarchyChanged();
        }
        // Must come before the objects are freed: surviving parents hold raw pointers to their
        // children, and the test for dying ones reads the child's object.
        DetachDying();
        std::erase_if(objects_, [](const auto& object) { return object->freeing_; });
    }
    dying_.clear();
    dyingObjects_.clear();
    RetireEndedRoutines();
}

// Packs the live records to the front in their old order; a null root marks an ended one. With A,
// ended B and C, C moves into slot 1, kept ends at 2 and the resize drops the emptied tail. It
// must not run while routines_ is being walked.
void Scene::RetireEndedRoutines() {
    std::size_t kept = 0;
    for (std::unique_ptr<RunningRoutine>& routine : routines_) {
        if (routine->root) {
            routines_[kept++] = std::move(routine);
            continue;
        }
        // Spares may lie unused for long, so the owner reference and whatever the wait condition
        // captured are let go now.
        routine->owner.reset();
        routine->state->until = nullptr;
        spareRoutines_.push_back(std::move(routine));
    }
    routines_.resize(kept);
}

// A parent that lives on loses all its dying children in one pass over its list, so freeing n siblings
// costs O(n) rather than a search of the list for each; the dying drop their links to one another.
void Scene::DetachDying() {
    dyingParents_.clear();
    for (GameObject* object : dyingObjects_) {
        Transform* parent = object->transform()->parent_;
        if (parent && !parent->gameObject()->freeing_) dyingParents_.push_back(parent);
    }
    // Sorting brings equal pointers together for unique: ten dying siblings add their parent ten
    // times, and it is kept once.
    std::sort(dyingParents_.begin(), dyingParents_.end());
    dyingParents_.erase(std::unique(dyingParents_.begin(), dyingParents_.end()), dyingParents_.end());
    for (Transform* parent : dyingParents_) {
        std::erase_if(parent->children_,
                      [](const Transform* child) { return child->gameObject()->freeing_; });
        parent->MarkHierarchyChanged();
    }
    dyingParents_.clear();
    for (GameObject* object : dyingObjects_) {
        object->transform()->parent_ = nullptr;
        object->transform()->children_.clear();
    }
}

// ---- delayed calls and routines

void Scene::ScheduleCall(Component* owner, SmallFunction<void()> call, float seconds) {
    if (tearingDown_) return;
    // The due time is absolute, and the order number settles ties. A zero delay still waits for
    // the next RunDelayedCalls, even when scheduled from inside a running one.
    calls_.push_back(
        {Ref<Component>(owner), owner, std::move(call), Time::timeAsDouble() + seconds, nextCallOrder_++});
}

// Empties the entries instead of erasing them, because the caller may itself be a delayed call
// with RunDelayedCalls in the middle of dueCalls_. Emptied entries in calls_ are dropped at the
// next pass.
void Scene::CancelCalls(const Component* owner) {
    for (DelayedCall& call : calls_)
        if (call.ownerKey == owner) call.call = nullptr;
    for (DelayedCall& call : dueCalls_)
        if (call.ownerKey == owner) call.call = nullptr;
}

// Looks at waiting calls only; those already taken into the current pass of RunDelayedCalls do not
// count.
bool Scene::HasCalls(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const DelayedCall& call) { return call.ownerKey == owner && call.call; });
}

void Scene::StartRoutine(Component* owner, Routine routine) {
    // A refused routine is destroyed with the parameter, without having run any of its body.
    if (!routine.valid() || tearingDown_) return;
    // Records of ended routines are used again, so starting one in play allocates nothing.
    std::unique_ptr<RunningRoutine> running;
    if (spareRoutines_.empty()) {
        running = std::make_unique<RunningRoutine>();
        running->state = std::make_unique<RoutineState>();
    } else {
        running = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *running->state = RoutineState{};
        running->stopped = false;
    }
    running->owner = Ref<Component>(owner);
    running->ownerKey = owner;
    running->root = routine.Release();
    running->root.promise().state = running->state.get();
    running->state->leaf = running->root;
    // Refers to the record on the heap, not to the vector's slot, so it stays valid if the routine
    // starts others and routines_ grows.
    RunningRoutine& started = *running;
    routines_.push_back(std::move(running));
    // The first stretch, up to the first wait, runs inside this call. The state and leaf must be
    // set by then.
    ResumeRoutine(started);
}

void Scene::StopRoutines(const Component* owner) {
    // Only sets a flag, since the routine may be the one running now, and a coroutine may be
    // destroyed only while suspended. RunDelayedCalls destroys it when it next reaches the record.
    for (auto& routine : routines_)
        if (routine->ownerKey == owner) routine->stopped = true;
}

void Scene::ResumeRoutine(RunningRoutine& routine) {
    routine.state->leaf.resume();
    if (routine.state->finished) DestroyRoutine(routine);
}

void Scene::DestroyRoutine(RunningRoutine& routine) {
    // A nested routine being awaited is held by a Routine object in its parent's frame, so
    // destroying the root frame takes the nested ones with it.
    if (routine.root) routine.root.destroy();
    routine.root = {};
}

void Scene::RunDelayedCalls() {
    const double now = Time::timeAsDouble();
    std::vector<DelayedCall>& due = dueCalls_;
    // One sweep drops cancelled calls, moves the due ones out and keeps the rest. Calls scheduled
    // while the due ones run go into calls_, so the list being walked never grows.
    std::erase_if(calls_, [&](DelayedCall& call) {
        if (!call.call) return true;
        if (call.due > now) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Calls due at 2.0 with orders 5 and 7 and one due at 1.5 with order 9 run as 9, 5, 7.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Index loop: a call may cancel later ones of this pass (CancelCalls clears them here too).
    for (std::size_t i = 0; i < due.size(); ++i) {
        Component* owner = due[i].owner.get();
        if (!owner || owner->IsDestroyed() || !due[i].call) continue;
        // Moved to a local so that a call which cancels its owner's calls does not destroy its own
        // captures while it is running.
        SmallFunction<void()> call = std::move(due[i].call);
        due[i].call = nullptr;
        call();
    }
    due.clear();

    const int frame = Time::frameCount();
    // Includes routines started by the calls above; those started by a routine resumed below lie
    // past the count and wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& routine = *routines_[i];
        if (!routine.root) continue;
        if (routine.stopped || !routine.owner || routine.owner->IsDestroyed()) {
            DestroyRoutine(routine);
            continue;
        }
        RoutineState& state = *routine.state;
        // A condition, when set, decides alone. Otherwise both the frame and the time must be
        // reached, and one left at its default of 0 holds nothing back.
        const bool ready =
            state.until ? state.until() : (frame >= state.resumeFrame && now >= state.resumeAt);
        if (ready) ResumeRoutine(routine);
    }
    RetireEndedRoutines();
}

// ---- per-frame passes

template <class Call>
void Scene::ForEachLive(const std::vector<Component*>& list, Call call) {
    // Callbacks may append to the list, so it is walked by index up to the size it had at the
    // start. Nothing is removed before EndOfFrame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->started_ && component->isActiveAndEnabled()) call(component);
    }
}

void Scene::StartPending() {
    // Comes before the early return, because a late component that is disabled has no entry in the
    // start queue but still belongs in the lists.
    if (!placedLate_.empty()) PlaceLateComponents();
    if (startQueue_.empty()) return;
    // Components enabled by these Start calls wait for the next frame, in the other list.
    std::swap(starting_, startQueue_);
    // The two lists take turns: the one that now fills up gets the room the other grew to.
    if (startQueue_.capacity() < starting_.capacity()) startQueue_.reserve(starting_.capacity());
    // The queue is in order of enabling, which can differ from creation order when an older
    // component is enabled after a newer one.
    std::sort(starting_.begin(), starting_.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    for (Component* component : starting_) {
        // Cleared before the checks, so a component skipped here can be queued again when it is
        // next enabled.
        component->queuedForStart_ = false;
        // One disabled since it was queued comes back through Enable.
        if (component->started_ || !component->awoken_ || !component->isActiveAndEnabled()) continue;
        // Set first, so that a component disabling and enabling itself in Start is not queued for
        // a second one.
        component->started_ = true;
        component->Start();
    }
    starting_.clear();
}

void Scene::FixedUpdate() {
    ForEachLive(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
}
void Scene::Update() {
    ForEachLive(updaters_, [](Component* c) { c->Update(); });
}
void Scene::LateUpdate() {
    ForEachLive(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
}

void Scene::SendApplicationPause(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        // Asks for awoken_ and not started_, so components still waiting for their Start are told
        // too.
        if (component->awoken_ && component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
    // Late components are not in components_ until the next StartPending, so they are told
    // separately and none hears twice.
    for (std::size_t i = 0; i < placedLate_.size(); ++i) {
        Component* component = placedLate_[i];
        if (component->awoken_ && component->isActiveAndEnabled()) component->OnApplicationPause(paused);
    }
}

}  // namespace eq
