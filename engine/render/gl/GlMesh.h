#pragma once

#include <epoxy/gl.h>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/gl/GlObject.h"

namespace Engine {

// A primitive mesh uploaded once into a vertex array with its vertex and index buffers:
// attribute 0 position, 1 normal, 2 uv, 3 cap side (see MeshVertex).
class GlMesh {
public:
    void Upload(const PrimitiveMesh& mesh);
    // Draws the triangles with whatever program and uniforms are current.
    void Draw() const;

private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};

}  // namespace Engine
