/*
 * Copies a primitive mesh into GL buffers and draws it from there. Upload records the attribute
 * layout and the index buffer in a vertex array, so Draw has just that one object to bind. Draw
 * leaves it bound afterwards.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {

// Byte offsets into the bound buffer, in the form the attribute calls take them.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

void GlMesh::Upload(const PrimitiveMesh& mesh) {
    // Move assignment deletes the objects held before, so a second Upload replaces the mesh.
    vertexArray_ = GlVertexArray::Create();
    vertices_ = GlBuffer::Create();
    indices_ = GlBuffer::Create();
    glBindVertexArray(vertexArray_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while the array is bound and not
    // be undone before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint16_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, capSide)));
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.Indices().size());
}

void GlMesh::Draw() const {
    // Also covers a mesh that has not been uploaded, whose count is still 0.
    if (indexCount_ == 0) {
        return;
    }
    glBindVertexArray(vertexArray_.Id());
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Engine
