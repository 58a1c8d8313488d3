/*
 * Holds a renderer's mesh and materials and counts changes to them, so that a merged copy can be
 * found stale. While enabled the renderer stands in EnabledList; its destructor takes it off that
 * list and tells its batch to forget it.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/StaticBatch.h"

namespace eq {

void MeshRenderer::Awake() {
    if (!mesh_ && primitive != PrimitiveType::None) mesh_ = SharedPrimitiveMesh(primitive);
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
}
MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(this);
    if (batch_) batch_->Forget(this);
}

void MeshRenderer::SetSharedMaterials(std::vector<Material> materials) {
    materials_ = std::move(materials);
    instanced_ = false;
    ++changes_;
}

const Material& MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? DefaultMaterial() : materials_.front();
}

void MeshRenderer::SetSharedMaterial(const Material& material) {
    if (materials_.empty())
        materials_.push_back(material);
    else
        materials_.front() = material;
    instanced_ = false;
    ++changes_;
}

// Counts a change on every call, since the caller may write through the reference. The name suffix
// is added once, until a shared material is set again.
Material& MeshRenderer::material() {
    if (materials_.empty()) materials_.push_back(DefaultMaterial());
    if (!instanced_) {
        materials_.front().name += " (Instance)";
        instanced_ = true;
    }
    ++changes_;
    return materials_.front();
}

// With two materials, sub-mesh 5 gets the second and -1 the first.
const Material& MeshRenderer::MaterialFor(int subMesh) const {
    if (materials_.empty()) return DefaultMaterial();
    return materials_[static_cast<std::size_t>(
        std::clamp(subMesh, 0, static_cast<int>(materials_.size()) - 1))];
}

}  // namespace eq
