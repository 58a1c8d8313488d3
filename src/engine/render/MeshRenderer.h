#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eq {

class StaticBatchRoot;

// Draws a mesh with one material per sub-mesh (the last material covers any further sub-meshes). Design
// data names a primitive; a mesh that code builds is runtime state and is not copied with the object.
class MeshRenderer : public Component {
public:
    // A primitive to show when no mesh has been given; how design data names a renderer's mesh.
    PrimitiveType primitive = PrimitiveType::None;
    bool castShadows = true;
    bool receiveShadows = true;

    template <class V>
    void Visit(V& v) {
        FIELD(primitive);
        v("materials", materials_);
        FIELD(castShadows);
        FIELD(receiveShadows);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ++changes_;
    }

    // The materials as given, shared in value with wherever they came from.
    const std::vector<Material>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Material> materials);
    const Material& sharedMaterial() const;
    void SetSharedMaterial(const Material& material);
    // This renderer's own copy of its first material, for code that changes it; the copy is named
    // "<name> (Instance)".
    Material& material();
    // The material that draws sub-mesh `subMesh`.
    const Material& MaterialFor(int subMesh) const;

    // The merged mesh that draws this renderer in its place, if any.
    StaticBatchRoot* batch() const { return batch_; }
    // Grows with every new mesh or material, so a merged copy can tell it is out of date.
    std::uint64_t changes() const { return changes_; }
    // Never merged: its material is its own to change, or it changed since it was merged.
    bool keptApart() const { return instanced_ || keptApart_; }

private:
    friend class StaticBatchRoot;

    std::shared_ptr<Mesh> mesh_;
    std::vector<Material> materials_;
    bool instanced_ = false;
    bool keptApart_ = false;
    StaticBatchRoot* batch_ = nullptr;
    std::uint64_t changes_ = 0;
};

}  // namespace eq
