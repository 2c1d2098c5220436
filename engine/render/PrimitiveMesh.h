#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/PrimitiveShape.h"

namespace Engine {

// One corner of a primitive mesh.
struct MeshVertex {
    glm::vec3 position{0.0f};
    // Unit length, pointing out of the surface.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Texture coordinates, origin bottom-left.
    glm::vec2 uv{0.0f};
    // Capsules only: +1 for the upper round end, −1 for the lower one, 0 elsewhere. The renderer
    // moves each end along y by this times half the straight part, so one mesh draws capsules of
    // any length with round ends.
    float capSide = 0.0f;
};

// The triangle mesh of a unit primitive shape (see PrimitiveShape), counter-clockwise when seen
// from outside. Built once per shape by the renderer; plain data, no display needed.
class PrimitiveMesh {
public:
    // `segments` is the number of steps around round shapes (at least 3; rings are half as
    // many). Default 24.
    static PrimitiveMesh Build(PrimitiveShape shape, int segments = 24);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    // Three indices per triangle.
    const std::vector<uint16_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }

private:
    void BuildBox();
    void BuildSphere(int segments);
    void BuildCapsule(int segments);
    void BuildCylinder(int segments);
    void BuildPlane();
    // A ring-by-ring surface of revolution around y: each ring is (y, radius, normal y, normal
    // radial, v, cap side); neighbouring rings are joined by quads.
    struct Ring {
        float y;
        float radius;
        float normalY;
        float normalRadial;
        float v;
        float capSide;
    };
    void AddRevolution(const std::vector<Ring>& rings, int segments);
    void AddDisc(float y, float normalY, int segments);
    void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
    uint16_t AddVertex(const MeshVertex& vertex);

    std::vector<MeshVertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace Engine
