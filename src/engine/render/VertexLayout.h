#pragma once
#include <cstddef>
#include <initializer_list>

namespace eq {

// One attribute of an interleaved vertex: floats, or four bytes read as 0..1 (a packed RGBA8 colour).
struct VertexAttribute {
    int components;
    std::size_t offset;  // bytes from the start of the vertex
    bool packedColor = false;
};

// Points the bound vertex array at the bound array buffer: attribute i (a shader's location i) is the
// i-th of the list, and vertices lie `stride` bytes apart.
void SetVertexLayout(std::size_t stride, std::initializer_list<VertexAttribute> attributes);

}  // namespace eq
