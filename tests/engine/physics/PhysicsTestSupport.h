#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/CallLog.h"

namespace eq::test {

// Records the contact calls it receives as "<label>.<Call>(<other object's name>)" and keeps the
// last collision. `react` runs inside every call, after it is recorded, to test changes made there.
class ContactLog : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string label = "c";
    std::function<void(const std::string& call)> react;
    Collision lastCollision;

    void OnCollisionEnter(const Collision& collision) override { Note("CollisionEnter", collision); }
    void OnCollisionStay(const Collision& collision) override { Note("CollisionStay", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* call, const Collision& collision) {
        lastCollision = collision;
        Note(call, *collision.collider);
    }
    void Note(const char* call, Collider& other) {
        if (calls) calls->push_back(label + "." + call + "(" + other.gameObject()->name() + ")");
        if (react) react(call);
    }
};

// A scene, its loop and its physics world. Steps() runs frames of exactly one physics step.
struct PhysicsContext : SceneContext {
    static constexpr float kStep = 0.02f;

    PhysicsWorld world{loop};

    void Steps(int count) { Frames(count, kStep); }

    GameObject* Object(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
        GameObject* object = scene.CreateGameObject(name, parent);
        object->transform()->SetPosition(position);
        return object;
    }
    // A static box, or a dynamic one of mass 1 when `dynamic`.
    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    bool dynamic = false) {
        GameObject* object = Object(name, position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        if (dynamic) object->AddComponent<Rigidbody>();
        return object;
    }
    ContactLog* Watch(GameObject* object, std::vector<std::string>& calls, std::string label) {
        auto* log = object->AddComponent<ContactLog>();
        log->calls = &calls;
        log->label = std::move(label);
        return log;
    }
};

// "a", "a", "a", "b" -> "a x3", "b": runs of one call read at a glance.
inline std::vector<std::string> Runs(const std::vector<std::string>& calls) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < calls.size();) {
        std::size_t end = i;
        while (end < calls.size() && calls[end] == calls[i]) ++end;
        runs.push_back(end - i == 1 ? calls[i] : calls[i] + " x" + std::to_string(end - i));
        i = end;
    }
    return runs;
}

}  // namespace eq::test
