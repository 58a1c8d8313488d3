/*
 * Keeps finished procedural meshes in one process-wide map, created on first use. A caller tries
 * Find first and, on null, builds the mesh and passes it to Add, which may decline to keep it.
 */
#include "engine/render/ProceduralMeshCache.h"


namespace eq {

std::map<ProceduralMeshCache::Key, std::shared_ptr<Mesh>, ProceduralMeshCache::Less>& ProceduralMeshCache::Shapes() {
    static std::map<Key, std::shared_ptr<Mesh>, Less> shapes;
    return shapes;
}

std::shared_ptr<Mesh> ProceduralMeshCache::Find(std::type_index shape, std::span<const std::uint32_t> key) {
    const auto& shapes = Shapes();
    // The View borrows the caller's numbers, so looking up copies no vector.
    const auto found = shapes.find(View{shape, key});
    return found == shapes.end() ? nullptr : found->second;
}

void ProceduralMeshCache::Add(std::type_index shape, std::span<const std::uint32_t> key,
                              std::shared_ptr<Mesh> mesh) {
    auto& shapes = Shapes();
    // A use count of 1 means the map is the last holder. The sweep waits until 1024 shapes are
    // kept, so unused ones stay ready for reuse until then.
    if (shapes.size() >= kMaxShapes)
        std::erase_if(shapes, [](const auto& entry) { return entry.second.use_count() == 1; });
    if (shapes.size() >= kMaxShapes) return;  // every shape kept is still shown: this one is not kept
    shapes.insert_or_assign(Key{shape, {key.begin(), key.end()}}, std::move(mesh));
}

std::size_t ProceduralMeshCache::Size() {
    return Shapes().size();
}

}  // namespace eq
