/*
 * Merges the still meshes under a root into one mesh per group of matching looks, plus one mesh
 * for shadow casting. Refresh() is the way in: it builds on first use, later compares the parts
 * with the snapshot taken at the merge, and rebuilds without those that differ. A merged renderer
 * points back at its root through batch_, and Release() clears these links before a rebuild
 * collects renderers again. Vertices are in root space, so moving the whole tree needs no rebuild.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eq {

namespace {

// What a draw reads of a material but its colour, which the merge bakes into vertex colours; the name is
// only a label.
bool SameLookButColor(const Material& a, const Material& b) {
    return a.shader == b.shader && a.texture == b.texture && a.tiling == b.tiling && a.offset == b.offset &&
           a.emission == b.emission;
}

// The tolerance grows with the reference value b: 0.0001 up to magnitude 1, but 0.05 for a
// translation of 500, where float rounding is coarser.
bool Near(const glm::mat4& a, const glm::mat4& b) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::abs(a[column][row] - b[column][row]) > 1e-4f * std::max(1.0f, std::abs(b[column][row])))
                return false;
    return true;
}

// Animated and emitting parts move, or change what they show, on their own.
bool MovesOnItsOwn(const Transform* node, const Transform* root) {
    // The root itself is tested before the walk stops; its own parents are not looked at.
    for (; node; node = node->parent()) {
        const GameObject* object = node->gameObject();
        if (object->GetComponent<Animation>() || object->GetComponent<Animator>() ||
            object->GetComponent<ParticleSystem>())
            return true;
        if (node == root) break;
    }
    return false;
}

// Geometry gathered for the group at the same index in groups_. lastPart, lastColor and base
// describe the vertex block appended last, so that sub-meshes can share it.
struct GroupBuild {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> triangles;
    const MeshRenderer* lastPart = nullptr;
    glm::vec4 lastColor{0};
    std::uint32_t base = 0;
};

}  // namespace

void StaticBatchRoot::OnEnable() {
    EnabledList<StaticBatchRoot>::Add(this);
}

// The merge is kept while the tree is switched off, as a layer waiting in its level's pool is: switched
// on again where it was, or carried elsewhere whole, it draws with the same merge, checked as always.
void StaticBatchRoot::OnDisable() {
    EnabledList<StaticBatchRoot>::Remove(this);
}

StaticBatchRoot::~StaticBatchRoot() {
    EnabledList<StaticBatchRoot>::Remove(this);
    Release();
}

void StaticBatchRoot::Release() {
    for (const Part& part : parts_) part.renderer->batch_ = nullptr;
    parts_.clear();
    groups_.clear();
    casters_.reset();
    built_ = stale_ = false;
}

// Dropping the entry matters because the next Release() writes through each part's renderer
// pointer, which would be dangling. The merged geometry itself stays until Refresh() sees stale_.
void StaticBatchRoot::Forget(MeshRenderer* renderer) {
    std::erase_if(parts_, [renderer](const Part& part) { return part.renderer == renderer; });
    stale_ = true;
}

bool StaticBatchRoot::Unchanged(const Part& part, bool rootMoved, const glm::mat4& toRoot) const {
    // The mesh pointer is compared before part.mesh is followed, so the version is read only while
    // the renderer still holds that mesh.
    const MeshRenderer& renderer = *part.renderer;
    if (!renderer.isActiveAndEnabled() || renderer.IsDestroyed() || renderer.keptApart() ||
        renderer.changes() != part.changes || renderer.mesh().get() != part.mesh ||
        part.mesh->version() != part.meshVersion || renderer.castShadows != part.castShadows ||
        renderer.receiveShadows != part.receiveShadows)
        return false;
    const glm::mat4& world = renderer.transform()->localToWorldMatrix();
    // An unmoved root allows an exact test. After a move both matrices were recomputed with
    // rounding, hence Near() below: root x going from 10 to 15 and part x from 12 to 17 give 2
    // both times.
    if (!rootMoved) return world == part.world;
    // Carried along with the root: the same place relative to it.
    return Near(toRoot * world, glm::inverse(rootWorld_) * part.world);
}

void StaticBatchRoot::Refresh() {
    if (!built_ || stale_) return Build();
    const glm::mat4& root = transform()->localToWorldMatrix();
    const bool rootMoved = root != rootWorld_;
    const glm::mat4 toRoot = rootMoved ? glm::inverse(root) : glm::mat4(1);
    bool left = false;
    // There is no early exit: all parts that changed leave together, at the cost of a single
    // rebuild.
    for (const Part& part : parts_)
        if (!Unchanged(part, rootMoved, toRoot)) {
            part.renderer->keptApart_ = true;
            left = true;
        }
    if (left) return Build();
    if (!rootMoved) return;
    // Takes the new positions as the baseline. If part.world kept the old ones, the exact test of
    // the next call would find the carried parts moved and expel them.
    rootWorld_ = root;
    for (Part& part : parts_) part.world = part.renderer->transform()->localToWorldMatrix();
}

void StaticBatchRoot::Build() {
    Release();
    // Set after Release(), which clears it, and even if nothing qualifies, so an empty tree is not
    // rebuilt on every call.
    built_ = true;
    rootWorld_ = transform()->localToWorldMatrix();
    const glm::mat4 toRoot = glm::inverse(rootWorld_);
    std::vector<GroupBuild> builds;
    // Release() has cleared this root's own links, so a renderer with batch_ still set belongs to
    // another root's merge, as with nested roots, and must not be drawn twice.
    for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->IsDestroyed() || !renderer->isActiveAndEnabled() || !renderer->mesh() ||
            renderer->keptApart() || renderer->batch_ || MovesOnItsOwn(renderer->transform(), transform()))
            continue;
        const Mesh& mesh = *renderer->mesh();
        const glm::mat4& world = renderer->transform()->localToWorldMatrix();
        const glm::mat4 local = toRoot * world;
        // Normals keep the length the renderer's own normal matrix would give them: the shader
        // normalises after the root's matrix, and interpolation sees the same vectors.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(local)));
        for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
            const std::vector<std::uint32_t>& triangles = mesh.GetTriangles(subMesh);
            if (triangles.empty()) continue;
            const Material& look = renderer->MaterialFor(subMesh);
            // groups_ and builds grow in step, so one index serves both. A red and a blue part of
            // otherwise equal material meet in one group.
            std::size_t index = 0;
            while (index < groups_.size() && !(SameLookButColor(groups_[index].material, look) &&
                                               groups_[index].castShadows == renderer->castShadows &&
                                               groups_[index].receiveShadows == renderer->receiveShadows))
                ++index;
            if (index == groups_.size()) {
                Material white = look;
                white.color = glm::vec4(1);
                groups_.push_back({nullptr, white, renderer->castShadows, renderer->receiveShadows});
                builds.emplace_back();
            }
            GroupBuild& build = builds[index];
            // A part's vertices go in once per group, and once more for each other colour its sub-meshes
            // have there.
            if (build.lastPart != renderer || build.lastColor != look.color) {
                // Only the last block is compared: sub-meshes coloured red, red, blue, red append
                // three blocks.
                build.lastPart = renderer;
                build.lastColor = look.color;
                build.base = static_cast<std::uint32_t>(build.vertices.size());
                for (int v = 0; v < mesh.vertexCount(); ++v) {
                    const auto i = static_cast<std::size_t>(v);
                    build.vertices.emplace_back(local * glm::vec4(mesh.vertices()[i], 1));
                    build.normals.push_back(
                        normalMatrix * (i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0)));
                    build.uvs.push_back(i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0));
                    build.colors.push_back(look.color *
                                           (i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1)));
                }
            }
            const auto count = static_cast<std::uint32_t>(mesh.vertexCount());
            // Indices shift by the block's start: with base 100, corner 3 becomes 103. For a part
            // of 24 vertices a corner of 30 falls back to 0, so it does not reach into a
            // neighbour's block.
            for (std::uint32_t corner : triangles)
                build.triangles.push_back(build.base + (corner < count ? corner : 0));
        }
        renderer->batch_ = this;
        parts_.push_back({renderer, world, &mesh, mesh.version(), renderer->changes(), renderer->castShadows,
                          renderer->receiveShadows});
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = gameObject()->name() + " (merged)";
        mesh->SetVertices(builds[i].vertices);
        mesh->SetNormals(builds[i].normals);
        mesh->SetUVs(builds[i].uvs);
        mesh->SetColors(builds[i].colors);
        mesh->SetTriangles(builds[i].triangles);
        groups_[i].mesh = std::move(mesh);
    }
    GroupBuild casting;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        // Groups are copied whole, with a second shift of their indices; depth needs positions
        // only.
        if (!groups_[i].castShadows || groups_[i].material.shader != ShaderKind::Lit) continue;
        const auto base = static_cast<std::uint32_t>(casting.vertices.size());
        casting.vertices.insert(casting.vertices.end(), builds[i].vertices.begin(), builds[i].vertices.end());
        for (std::uint32_t corner : builds[i].triangles) casting.triangles.push_back(base + corner);
    }
    // Without lit casters casters_ stays null, as Release() left it, and callers must expect that.
    if (casting.triangles.empty()) return;
    casters_ = std::make_shared<Mesh>();
    casters_->name = gameObject()->name() + " (merged casters)";
    casters_->SetVertices(casting.vertices);
    casters_->SetTriangles(casting.triangles);
}

}  // namespace eq
