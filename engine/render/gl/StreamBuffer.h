#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

#include "engine/render/gl/GlObject.h"

namespace Engine {

// One vertex attribute of a StreamBuffer's layout.
struct VertexAttribute {
    GLuint location = 0;
    GLint components = 4;
    GLenum type = GL_FLOAT;
    // Integer data read as 0..1 (colours as bytes).
    bool normalized = false;
    size_t offset = 0;
};

// A vertex buffer that is filled anew every frame (particles, beams, shadows, the UI) and its
// vertex array. Its storage grows by doubling when a frame needs more and never shrinks, so a
// steady scene uploads without reallocating anything.
class StreamBuffer {
public:
    void Create(size_t stride, std::initializer_list<VertexAttribute> layout);
    // Replaces the contents with `bytes` bytes from `data`.
    void Upload(const void* data, size_t bytes);
    // Binds the vertex array and draws `count` vertices from `first`.
    void Draw(GLenum mode, size_t first, size_t count) const;

private:
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    size_t capacity_ = 0;
};

}  // namespace Engine
