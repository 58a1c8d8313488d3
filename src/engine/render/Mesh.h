#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace eq {

// Triangles with positions, normals, texture coordinates and colours, kept on the CPU and uploaded when
// changed. A vertex without a colour is white; a triangle shows the colour of its last corner, unblended
// (the merge of still parts gives each part one colour, and flat colours cost a software GPU nothing).
// Front faces wind clockwise seen from outside. Rebuilding a mesh with the same counts reuses both
// its CPU storage and its GL buffers, so meshes rebuilt every frame (the pole) allocate nothing.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Drops the geometry but keeps the storage for the next build.
    void Clear();
    void SetVertices(std::span<const glm::vec3> vertices);
    void SetNormals(std::span<const glm::vec3> normals);
    void SetUVs(std::span<const glm::vec2> uvs);
    void SetColors(std::span<const glm::vec4> colors);
    // Indices into the vertices, three per triangle, for one sub-mesh (one material slot).
    void SetTriangles(std::span<const std::uint32_t> triangles, int subMesh = 0);
    void SetSubMeshCount(int count);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    // Grows with every change of the geometry, so a copy of it can tell it is out of date.
    std::uint64_t version() const { return version_; }

    // Smooth normals: each vertex gets the area-weighted mean of the faces that use it. Nothing to do
    // when neither the vertices nor the triangles changed since the last time.
    void RecalculateNormals();
    void RecalculateBounds();

    // Draws one sub-mesh `instances` times in one call with the bound program (which tells the copies
    // apart by gl_InstanceID); uploads first when the geometry changed.
    void Draw(int subMesh, int instances = 1);

private:
    void Upload();
    void ReleaseGpu();
    void Changed();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 0;
    bool normalsCurrent_ = false;  // the normals are the ones RecalculateNormals gives

    // GPU copy: one interleaved vertex buffer and one index buffer holding every sub-mesh in turn.
    std::vector<float> staging_;
    std::vector<std::uint32_t> stagingIndices_;
    std::vector<std::uint32_t> subMeshStart_;
    std::uint64_t gpuGeneration_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0, iboBytes_ = 0;
    bool dirty_ = true;
};

}  // namespace eq
