#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eq {

class MeshRenderer;

// Marks the root of a tree whose still parts are drawn merged: one mesh per look (all of a material but
// its colour, and the shadow switches) in the root's space, each part's colour in its vertices, built
// the first time the tree is drawn; a group's material is then white. Parts under an Animation or an
// Animator stay apart, as do renderers whose material was made their own. A part that moves, gets a new
// mesh or material, changes its geometry or is switched off leaves the merge for good and draws on its
// own again; the merge is rebuilt without it before the frame draws, so the picture never lags.
class StaticBatchRoot : public Component {
public:
    template <class V>
    void Visit(V& /*v*/) {}

    void OnEnable() override;
    void OnDisable() override;
    ~StaticBatchRoot() override;

    struct Group {
        std::shared_ptr<Mesh> mesh;
        Material material;
        bool castShadows = true;
        bool receiveShadows = true;
    };
    // Builds the merge on first use, and again when a part left it. The renderer calls it before drawing.
    void Refresh();
    const std::vector<Group>& groups() const { return groups_; }
    // Every lit part that casts shadows in one mesh, for the shadow map, where looks do not matter.
    const std::shared_ptr<Mesh>& casters() const { return casters_; }
    int partCount() const { return static_cast<int>(parts_.size()); }

private:
    friend class MeshRenderer;
    struct Part {
        MeshRenderer* renderer;
        glm::mat4 world;
        const Mesh* mesh;
        std::uint64_t meshVersion;
        std::uint64_t changes;
        bool castShadows, receiveShadows;
    };
    void Build();
    void Release();
    bool Unchanged(const Part& part, bool rootMoved, const glm::mat4& toRoot) const;
    // A part that goes away (destroyed) while merged.
    void Forget(MeshRenderer* renderer);

    std::vector<Part> parts_;
    std::vector<Group> groups_;
    std::shared_ptr<Mesh> casters_;
    glm::mat4 rootWorld_{1};
    bool built_ = false;
    bool stale_ = false;
};

}  // namespace eq
