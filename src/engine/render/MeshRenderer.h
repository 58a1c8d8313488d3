#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eq {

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
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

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

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Material> materials_;
    bool instanced_ = false;
};

}  // namespace eq
