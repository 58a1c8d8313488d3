/*
 * Keeps triangle geometry on the CPU and copies it to one vertex and one index buffer just before
 * drawing. The setters compare new data with what is held and, on a difference, go through
 * Changed, which marks the GPU copy stale and raises the version. Draw calls Upload, which makes
 * GL objects for the current context generation if needed, interleaves the vertex data, joins the
 * sub-meshes' indices and records where each begins. Draw then picks its part of the index buffer
 * from those starts.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/VertexLayout.h"

namespace eq {

namespace {
constexpr int kFloatsPerVertex = 12;  // position, normal, uv, colour
}

Mesh::~Mesh() {
    ReleaseGpu();
}

namespace {
template <class T>
bool Same(const std::vector<T>& kept, std::span<const T> given) {
    return kept.size() == given.size() && std::equal(given.begin(), given.end(), kept.begin());
}
}  // namespace

// Clears normalsCurrent_ even when just uvs or colours changed, which costs no more than one extra
// recalculation. Code that wants the flag set must set it after this call.
void Mesh::Changed() {
    dirty_ = true;
    normalsCurrent_ = false;
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    // Empties each inner list but leaves subMeshes_ its size, so the sub-mesh count survives and
    // the index storage can be refilled.
    for (auto& triangles : subMeshes_) triangles.clear();
    bounds_ = {};
    Changed();
}

// Setting what a mesh holds already changes nothing: a mesh rebuilt each frame to the same shape is
// neither uploaded again nor taken out of a static batch.
void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
    if (Same(vertices_, vertices)) return;
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
    if (Same(normals_, normals)) return;
    normals_.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const glm::vec2> uvs) {
    if (Same(uvs_, uvs)) return;
    uvs_.assign(uvs.begin(), uvs.end());
    Changed();
}

void Mesh::SetColors(std::span<const glm::vec4> colors) {
    if (Same(colors_, colors)) return;
    colors_.assign(colors.begin(), colors.end());
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // Keeps at least one sub-mesh: a count of 0 or below gives 1. Shrinking drops the triangles of
    // the sub-meshes cut off.
    const auto wanted = static_cast<std::size_t>(std::max(count, 1));
    if (subMeshes_.size() == wanted) return;
    subMeshes_.resize(wanted);
    Changed();
}

void Mesh::SetTriangles(std::span<const std::uint32_t> triangles, int subMesh) {
    if (subMesh < 0) return Log::Error("Mesh " + name + ": negative sub-mesh index");
    // Grows the list on demand: index 3 on a mesh with one sub-mesh makes four, with 1 and 2 left
    // empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    if (Same(subMeshes_[subMesh], triangles)) return;
    subMeshes_[subMesh].assign(triangles.begin(), triangles.end());
    Changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<std::uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[subMesh] : none;
}

void Mesh::RecalculateNormals() {
    if (normalsCurrent_) return;  // neither the vertices nor the triangles changed since
    normals_.assign(vertices_.size(), glm::vec3(0));
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    for (const auto& triangles : subMeshes_)
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            // Skips a triangle that names a missing vertex, which would otherwise read and write
            // outside the arrays.
            if (a >= count || b >= count || c >= count) continue;
            // The cross product's length is twice the area, so big faces weigh more.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += face;
            normals_[b] += face;
            normals_[c] += face;
        }
    for (glm::vec3& normal : normals_) {
        const float length = glm::length(normal);
        // A vertex that no face uses, or whose faces cancel out, has length 0 and gets straight up
        // instead of a division by zero.
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
    Changed();
    // Must follow Changed, which clears this flag.
    normalsCurrent_ = true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not the origin, so a mesh far from zero gets tight bounds. With x
    // from -1 to 3 the centre is 1 and the half-size 2.
    glm::vec3 low = vertices_[0], high = vertices_[0];
    for (const glm::vec3& v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Mesh::ReleaseGpu() {
    // Buffers of a context that has gone went with it.
    if (gpuGeneration_ != 0 && gpuGeneration_ == GraphicsContext::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    // With the sizes back at 0, the next Upload allocates storage with glBufferData instead of
    // writing into new buffers that have none.
    vboBytes_ = iboBytes_ = 0;
    gpuGeneration_ = 0;
}

void Mesh::Upload() {
    // A different generation means the GL names are unset or belong to a context that has gone, so
    // ReleaseGpu just zeroes them here. Setting dirty_ below refills the new buffers even if the
    // geometry did not change.
    if (gpuGeneration_ != GraphicsContext::Generation()) {
        ReleaseGpu();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        SetVertexLayout(kFloatsPerVertex * sizeof(float),
                        {{3, 0}, {3, 3 * sizeof(float)}, {2, 6 * sizeof(float)}, {4, 8 * sizeof(float)}});
        gpuGeneration_ = GraphicsContext::Generation();
        dirty_ = true;
    }
    if (!dirty_) return;

    const std::size_t count = vertices_.size();
    staging_.resize(count * kFloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i) {
        // Vertex 2 starts at float 24, with its normal at 27, uv at 30 and colour at 32. Attribute
        // arrays shorter than the vertices are made up with defaults.
        float* out = &staging_[i * kFloatsPerVertex];
        const glm::vec3 normal = i < normals_.size() ? normals_[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < uvs_.size() ? uvs_[i] : glm::vec2(0);
        const glm::vec4 color = i < colors_.size() ? colors_[i] : glm::vec4(1);
        out[0] = vertices_[i].x, out[1] = vertices_[i].y, out[2] = vertices_[i].z;
        out[3] = normal.x, out[4] = normal.y, out[5] = normal.z;
        out[6] = uv.x, out[7] = uv.y;
        out[8] = color.r, out[9] = color.g, out[10] = color.b, out[11] = color.a;
    }
    stagingIndices_.clear();
    subMeshStart_.clear();
    for (const auto& triangles : subMeshes_) {
        // Sub-meshes of 6 and 3 indices give starts 0 and 6 and a closing 9, so Draw gets each
        // count as the next start minus its own.
        subMeshStart_.push_back(static_cast<std::uint32_t>(stagingIndices_.size()));
        for (std::uint32_t index : triangles) stagingIndices_.push_back(index < count ? index : 0);
    }
    subMeshStart_.push_back(static_cast<std::uint32_t>(stagingIndices_.size()));

    glBindVertexArray(vao_);
    // Same size or smaller: overwrite in place, so a mesh rebuilt every frame keeps its buffers.
    const std::size_t vertexBytes = staging_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertexBytes > vboBytes_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), staging_.data(), GL_DYNAMIC_DRAW);
        vboBytes_ = vertexBytes;
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), staging_.data());
    }
    const std::size_t indexBytes = stagingIndices_.size() * sizeof(std::uint32_t);
    if (indexBytes > iboBytes_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), stagingIndices_.data(),
                     GL_DYNAMIC_DRAW);
        iboBytes_ = indexBytes;
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        stagingIndices_.data());
    }
    dirty_ = false;
}

void Mesh::Draw(int subMesh, int instances) {
    if (!GraphicsContext::Current() || subMesh < 0 || subMesh >= subMeshCount() || instances <= 0) return;
    // Has to run before subMeshStart_ is read, since Upload fills it.
    Upload();
    const std::uint32_t first = subMeshStart_[subMesh];
    const std::uint32_t count = subMeshStart_[subMesh + 1] - first;
    if (count == 0) return;
    glBindVertexArray(vao_);
    // The pointer argument is a byte offset into the bound index buffer: a first index of 6 gives
    // 24.
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)), instances);
}

}  // namespace eq
