#pragma once
#include <memory>

#include "engine/assets/Reflect.h"
#include "engine/render/Mesh.h"

namespace eq {

class GameObject;
class Scene;

// Unit primitives: a cube of side 1, a sphere of diameter 1, a capsule and a cylinder of height 2 and
// diameter 1 (along y), a 10 x 10 plane facing up and a 1 x 1 quad facing -z.
enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };
EQ_ENUM_NAMES(PrimitiveType, {PrimitiveType::None, "None"}, {PrimitiveType::Cube, "Cube"},
              {PrimitiveType::Sphere, "Sphere"}, {PrimitiveType::Capsule, "Capsule"},
              {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Plane, "Plane"},
              {PrimitiveType::Quad, "Quad"})

// How finely round shapes are built. The weakest devices take 16 segments around a sphere, capsule or
// cylinder instead of 24, and procedural rounded edges at most three steps (see ProceduralMeshes):
// a triangle costs them more than the smoother outline shows at a phone's size.
enum class MeshDetail { Low, Full };
MeshDetail MeshDetailFor(int deviceClass);
// The detail SharedPrimitiveMesh and the procedural shapes build at, Full unless set; set it before the
// scene makes its meshes.
void SetMeshDetail(MeshDetail detail);
MeshDetail CurrentMeshDetail();

// Fills `mesh` with the primitive (None leaves it empty).
void BuildPrimitive(PrimitiveType type, Mesh& mesh, MeshDetail detail = MeshDetail::Full);
// One mesh per type and detail shared by every renderer that shows it; never modify it.
std::shared_ptr<Mesh> SharedPrimitiveMesh(PrimitiveType type);
// A new object with a MeshRenderer showing the primitive in the default lit material.
GameObject* CreatePrimitive(Scene& scene, PrimitiveType type);

}  // namespace eq
