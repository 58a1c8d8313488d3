/*
 * Keeps built layers for reuse, so that a layer leaving the track can serve again when its
 * template comes up. WarmCounts works out how many copies of each template are needed, Warm builds
 * them through Build and hands them to Give, and from then on Take and Give move entries between
 * in use and kept. An entry stays in the list while its layer is out; the inUse flag tells the two
 * states apart, and Give finds the entry again by the layer's address.
 */
#include "level/LayerPool.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/Layer.h"
#include "level/LayerTemplateInfo.h"

namespace {

constexpr const char* kHolderName = "Kept layers";

}  // namespace

LayerPool::~LayerPool() {
    // The holder is an object of the scene, so the scene has to destroy it; a pool that never kept
    // a layer has none.
    if (eq::GameObject* holder = holder_.get()) holder->scene()->Destroy(holder);
}

std::vector<std::pair<std::string, int>> LayerPool::WarmCounts(const std::vector<std::string>& track,
                                                               int window) {
    // A window slides along the track; a template's count in it only grows as an entry comes in, so
    // its most is reached as one of its own entries comes in.
    std::vector<std::pair<std::string, int>> counts;
    std::unordered_map<std::string, int> inWindow;
    // A window below 1 counts as 1: with a span of 0 each entry would leave as it came in and the
    // counts would be 0.
    const std::size_t span = static_cast<std::size_t>(std::max(window, 1));
    for (std::size_t i = 0; i < track.size(); ++i) {
        // The entry that slides out goes before the new one is counted. With a window of 3, the
        // track A B A A gives A the counts 1, 2, 2 and B the count 1, so the result is A 2, B 1.
        if (i >= span) --inWindow[track[i - span]];
        const std::string& path = track[i];
        const int now = ++inWindow[path];
        const auto found =
            std::find_if(counts.begin(), counts.end(), [&path](const auto& c) { return c.first == path; });
        if (found == counts.end())
            counts.emplace_back(path, now);
        else
            found->second = std::max(found->second, now);
    }
    return counts;
}

int LayerPool::kept() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return !entry.inUse && entry.layer; }));
}

eq::Transform& LayerPool::Holder(eq::Scene& scene) {
    // Made on first need, and made again if the reference has gone null.
    if (eq::GameObject* holder = holder_.get()) return *holder->transform();
    eq::GameObject* holder = scene.CreateGameObject(kHolderName);
    holder->SetActive(false);
    holder_ = holder;
    return *holder->transform();
}

void LayerPool::Warm(const std::vector<std::pair<std::string, int>>& counts, eq::Transform& parent) {
    std::vector<Layer*> built;
    for (const auto& [path, count] : counts) {
        if (path.empty() || !GetLayerTemplateInfo(path).isLayer) continue;
        // Entries in use count as well as kept ones, so a second warm-up builds only the
        // shortfall: with 3 wanted and 1 there, two are built. A failed build still advances the
        // count, which ends the loop.
        int have = static_cast<int>(std::count_if(
            entries_.begin(), entries_.end(), [&path](const Entry& entry) { return entry.path == path; }));
        for (; have < count; ++have)
            if (Layer* layer = Build(path, parent)) built.push_back(layer);
    }
    // All of them on at once, and their colliders taken into the physics world once: the lists of
    // enabled components and Bullet's pool grow here to more than any stretch of the track needs.
    if (eq::PhysicsWorld* physics = eq::PhysicsWorld::For(parent.scene()))
        physics->BeforeFixedStep(eq::Time::fixedDeltaTime());
    // Build left these marked in use, as Give requires; it would destroy a layer that is not.
    for (Layer* layer : built) Give(*layer);
}

Layer* LayerPool::Build(const std::string& path, eq::Transform& parent) {
    eq::GameObject* built = eq::Instantiate(eq::TemplateRef(path), &parent);
    Layer* layer = built ? built->GetComponent<Layer>() : nullptr;
    if (!layer) {
        if (built) built->scene()->Destroy(built);
        return nullptr;
    }
    // The skin goes on before the snapshot is taken, so Take restores a layer to its state after
    // dressing.
    layer->SetSkin();
    Entry& entry = entries_.emplace_back();
    entry.path = path;
    entry.layer = layer;
    entry.asBuilt.Take(*built);
    entry.inUse = true;
    return layer;
}

Layer* LayerPool::Take(const std::string& path, eq::Transform& parent) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        Entry& entry = *it;
        if (entry.inUse || entry.path != path) continue;
        Layer* layer = entry.layer.get();
        eq::GameObject* root = layer ? layer->gameObject() : nullptr;
        if (!root || root->IsDestroyed() || !entry.asBuilt.Restore(*root)) {
            // Something destroyed or added objects in it while it ran: it cannot be put back as built.
            if (root) root->scene()->Destroy(root);
            // Erasing invalidates the iterator, so the search ends here and a new layer is built
            // below and counted.
            entries_.erase(it);
            break;
        }
        root->transform()->SetParent(&parent, false);
        entry.inUse = true;
        return layer;
    }
    Layer* built = Build(path, parent);
    if (built) ++builtInPlay_;
    return built;
}

void LayerPool::Give(Layer& layer) {
    eq::GameObject* root = layer.gameObject();
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&layer](const Entry& entry) { return entry.layer.get() == &layer; });
    // A layer that is already kept is destroyed too, not only an unknown one. Its entry stays
    // until Take finds the layer gone and drops it.
    if (found == entries_.end() || !found->inUse) {
        root->scene()->Destroy(root);
        return;
    }
    root->SetActive(false);
    root->transform()->SetParent(&Holder(*root->scene()), false);
    found->inUse = false;
}
