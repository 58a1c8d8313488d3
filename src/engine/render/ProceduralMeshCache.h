#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace eq {

// What a procedural shape is built from, written by its reflected fields (see ProceduralMesh) and the
// scale it is built for, as the bits of each value: two parts with the same key build the same mesh.
struct ShapeKey {
    std::vector<std::uint32_t>& values;

    void Add(float value) { values.push_back(std::bit_cast<std::uint32_t>(value)); }
    void Add(glm::vec3 value) {
        for (int axis = 0; axis < 3; ++axis) Add(value[axis]);
    }

    template <class F>
    void operator()(std::string_view /*name*/, const F& field) {
        if constexpr (std::is_same_v<F, float> || std::is_same_v<F, glm::vec3>) {
            Add(field);
        } else if constexpr (std::is_same_v<F, int> || std::is_same_v<F, bool>) {
            values.push_back(static_cast<std::uint32_t>(field));
        } else if constexpr (std::is_same_v<F, std::vector<float>>) {
            values.push_back(static_cast<std::uint32_t>(field.size()));
            for (float value : field) Add(value);
        } else {
            static_assert(sizeof(F) == 0, "a shape field of a kind the key does not know");
        }
    }
};

// Built shapes shared by every part that asks for the same one, so the many parts of a layer, and
// every copy of the layer, build each shape once a session. A mesh in here is never changed: a part
// whose fields or scale change takes another one.
class ProceduralMeshCache {
public:
    // At most this many shapes are kept; past it, shapes no part shows any more are let go.
    static constexpr std::size_t kMaxShapes = 1024;

    // The mesh built for this shape class and key, or null.
    static std::shared_ptr<Mesh> Find(std::type_index shape, std::span<const std::uint32_t> key);
    static void Add(std::type_index shape, std::span<const std::uint32_t> key, std::shared_ptr<Mesh> mesh);
    // How many shapes are kept.
    static std::size_t Size();

private:
    struct Key {
        std::type_index shape;
        std::vector<std::uint32_t> values;
    };
    struct View {
        std::type_index shape;
        std::span<const std::uint32_t> values;
    };
    struct Less {
        using is_transparent = void;
        static View Of(const Key& key) { return {key.shape, key.values}; }
        static View Of(const View& view) { return view; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const View x = Of(a), y = Of(b);
            if (x.shape != y.shape) return x.shape < y.shape;
            return std::lexicographical_compare(x.values.begin(), x.values.end(), y.values.begin(),
                                                y.values.end());
        }
    };
    static std::map<Key, std::shared_ptr<Mesh>, Less>& Shapes();
};

}  // namespace eq
