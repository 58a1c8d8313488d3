/*
 * Turns a list of attribute descriptions into vertex array state, enabling one location per entry.
 */
#include "engine/render/VertexLayout.h"

#include <GLES3/gl3.h>

namespace eq {

void SetVertexLayout(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
    GLuint location = 0;
    for (const VertexAttribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        // Normalising turns a colour byte of 255 into 1.0. The offset is passed as a pointer,
        // which GL reads relative to the bound buffer.
        glVertexAttribPointer(location, attribute.components,
                              attribute.packedColor ? GL_UNSIGNED_BYTE : GL_FLOAT,
                              attribute.packedColor ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(attribute.offset));
        ++location;
    }
}

}  // namespace eq
