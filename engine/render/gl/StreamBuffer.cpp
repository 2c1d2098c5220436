/*
 * Holds a vertex buffer and the vertex array that describes it, for data rewritten each frame.
 * Create() must run once before use; after that each frame goes through Upload() and then Draw().
 */
#include "engine/render/gl/StreamBuffer.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

void StreamBuffer::Create(size_t stride, std::initializer_list<VertexAttribute> layout) {
    vertexArray_ = GlVertexArray::Create();
    buffer_ = GlBuffer::Create();
    capacity_ = 0;
    glBindVertexArray(vertexArray_.Id());
    // The attribute pointers below record the buffer bound at that moment, so it is bound first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
    for (const VertexAttribute& attribute : layout) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(
            attribute.location, attribute.components, attribute.type,
            attribute.normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
            reinterpret_cast<const void*>(static_cast<uintptr_t>(attribute.offset)));
    }
    glBindVertexArray(0);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
    if (bytes > capacity_) {
        // From a capacity of 4096, 5000 bytes grow it to 8192, while 20000 bytes grow it straight
        // to 20000.
        capacity_ = std::max({bytes, capacity_ * 2, size_t{4096}});
    }
    // A fresh store every frame (orphaning): the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// `first` and `count` are in vertices, not bytes. The vertex array stays bound afterwards.
void StreamBuffer::Draw(GLenum mode, size_t first, size_t count) const {
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_.Id());
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace Engine
