#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TreeSnapshot.h"

namespace eq {
class GameObject;
class Scene;
class Transform;
}  // namespace eq

class Layer;

// The layers of one level, kept by template: a layer that leaves the track is switched off and kept
// under an inactive holder, and the next time its template is needed it is put back as it was when
// built (see eq::TreeSnapshot) instead of being built again. Warmed at level load with as many of
// each template as the track can hold at once, so streaming then builds nothing.
class LayerPool {
public:
    LayerPool() = default;
    LayerPool(const LayerPool&) = delete;
    LayerPool& operator=(const LayerPool&) = delete;
    ~LayerPool();

    // How many of each template the track can hold at once: the most in any `window` consecutive
    // entries of `track` (the layers in the order they stream in), in order of first appearance.
    static std::vector<std::pair<std::string, int>> WarmCounts(const std::vector<std::string>& track,
                                                               int window);

    // Builds `count` layers of each template under `parent`, wakes and dresses them, and keeps them.
    // Templates that do not build a layer are skipped; they fail again, logged, when taken.
    void Warm(const std::vector<std::pair<std::string, int>>& counts, eq::Transform& parent);
    // A layer of the template under `parent`: a kept one put back as new and still switched off (the
    // caller places it, then switches it on), else one built now, awake and dressed in the skin.
    // nullptr when the template does not build a layer.
    Layer* Take(const std::string& path, eq::Transform& parent);
    // Switches the layer off and keeps it; a layer this pool did not give out is destroyed.
    void Give(Layer& layer);

    // Layers built by Take since the warm-up: a template needed more times at once than warmed, or a
    // kept layer whose objects had changed.
    int builtInPlay() const { return builtInPlay_; }
    int kept() const;

private:
    struct Entry {
        std::string path;
        eq::Ref<Layer> layer;
        eq::TreeSnapshot asBuilt;
        bool inUse = false;
    };
    Layer* Build(const std::string& path, eq::Transform& parent);
    eq::Transform& Holder(eq::Scene& scene);

    std::vector<Entry> entries_;
    eq::Ref<eq::GameObject> holder_;
    int builtInPlay_ = 0;
};
