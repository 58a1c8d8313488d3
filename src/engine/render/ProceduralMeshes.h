#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMeshCache.h"

namespace eq {

// Shapes for decoration, built with their normals and texture coordinates (0..1), centred on the
// origin unless said otherwise, y up. Every shape but the bar chart's bars is one closed surface.

// A box of `size` whose edges are quarter circles of `radius` (clamped to half the smallest side) in
// `segments` steps. Each face is mapped whole onto the texture, as on the unit cube.
void BuildRoundedBox(Mesh& mesh, glm::vec3 size, float radius, int segments);
// An upright prism of `sides` (at least 3) flat faces; `radius` reaches its corners, and a square
// prism has its faces along the axes.
void BuildPrism(Mesh& mesh, int sides, float radius, float height);
// An upright cone in `segments` (at least 3) steps, cut flat at `topRadius` when it is above 0.
void BuildCone(Mesh& mesh, float radius, float topRadius, float height, int segments);
// A slice of an upright cylinder, `angle` degrees from +x towards +z in `segments` steps; a full turn
// has no cut faces.
void BuildPie(Mesh& mesh, float radius, float height, float angle, int segments);
// A torus lying in the xz plane: a tube of `minorRadius` around a ring of `majorRadius`, `segments`
// steps along the ring and `sides` around the tube. Less than a full turn (`angle` degrees from +x
// towards +z) leaves an arc with flat ends.
void BuildDonut(Mesh& mesh, float majorRadius, float minorRadius, int segments, int sides, float angle = 360);
// A row of boxes along x, centred on the origin, standing on y = 0 (a negative value hangs below),
// `width` wide and deep with `gap` between them. Bar i is sub-mesh i, so the renderer's materials
// colour the bars in turn; a zero bar is an empty sub-mesh.
void BuildBarChart(Mesh& mesh, std::span<const float> values, float width, float gap);
// Divides the mesh by `scale` (and turns its normals to match), so that an object of that scale shows
// it at its built size.
void UndoScale(Mesh& mesh, glm::vec3 scale);

// A component that builds its object's mesh from its fields when it wakes, and hands it to the
// object's MeshRenderer (adding one when there is none), which draws it with its materials. Parts of
// one shape share one mesh (ProceduralMeshCache), so the mesh must not be changed. Setting fields from
// code takes effect at Rebuild().
class ProceduralMesh : public Component {
public:
    // Sizes in metres whatever the object's scale: the mesh undoes the scale it is built for, so a
    // part stretched by its layer keeps its shape.
    bool ignoreScale = false;

    void Awake() override;
    // A part placed after it woke (a skin's replacement takes the old part's scale) is built again.
    void Start() override;
    void Rebuild();
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

protected:
    template <class V>
    void VisitProceduralFields(V& v) {
        FIELD(ignoreScale);
    }
    // Builds the shape in metres for an object of world scale `scale`, or in the object's own units.
    virtual void Generate(Mesh& mesh, glm::vec3 scale) const = 0;
    // Whether the built mesh is in metres and the object's scale must be undone.
    virtual bool InMetres() const { return ignoreScale; }
    // Writes the fields the shape is built from: a shape's Visit.
    virtual void WriteShape(ShapeKey& key) = 0;

private:
    std::shared_ptr<Mesh> mesh_;
    glm::vec3 builtScale_{1};
};

class RoundedBox : public ProceduralMesh {
public:
    glm::vec3 size{1};    // in the object's units, like the unit cube's, unless ignoreScale
    float radius = 0.1f;  // metres, whatever the object's scale, so a stretched box keeps round edges
    int segments = 3;

    template <class V>
    void Visit(V& v) {
        FIELD(size);
        FIELD(radius);
        FIELD(segments);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
    bool InMetres() const override { return true; }
};

class Prism : public ProceduralMesh {
public:
    int sides = 6;
    float radius = 0.5f;
    float height = 1;

    template <class V>
    void Visit(V& v) {
        FIELD(sides);
        FIELD(radius);
        FIELD(height);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
};

class Cone : public ProceduralMesh {
public:
    float radius = 0.5f;
    float height = 1;
    int segments = 24;
    float topRadius = 0;  // above 0: cut flat at that radius

    template <class V>
    void Visit(V& v) {
        FIELD(radius);
        FIELD(height);
        FIELD(segments);
        FIELD(topRadius);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
};

class Pie : public ProceduralMesh {
public:
    float radius = 0.5f;
    float height = 0.2f;
    float angle = 270;  // degrees
    int segments = 24;

    template <class V>
    void Visit(V& v) {
        FIELD(radius);
        FIELD(height);
        FIELD(angle);
        FIELD(segments);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
};

class Donut : public ProceduralMesh {
public:
    float majorRadius = 0.5f;
    float minorRadius = 0.15f;
    int segments = 32;  // along the ring
    int sides = 12;     // around the tube
    float angle = 360;  // degrees of ring; less leaves an arc

    template <class V>
    void Visit(V& v) {
        FIELD(majorRadius);
        FIELD(minorRadius);
        FIELD(segments);
        FIELD(sides);
        FIELD(angle);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
};

class BarChart : public ProceduralMesh {
public:
    std::vector<float> values{1, 2, 3};
    float width = 0.4f;
    float gap = 0.1f;

    template <class V>
    void Visit(V& v) {
        FIELD(values);
        FIELD(width);
        FIELD(gap);
        VisitProceduralFields(v);
    }

protected:
    void Generate(Mesh& mesh, glm::vec3 scale) const override;
    void WriteShape(ShapeKey& key) override { Visit(key); }
};

}  // namespace eq
