/*
 * Generates vertex and index lists for unit shapes centred on the origin. Build starts from an
 * empty mesh and hands it to one shape builder; the round shapes describe their profile as rings
 * for AddRevolution, and the cylinder adds two discs as lids. Triangles refer to vertices by their
 * position in the list, so the list may only grow at its end, and a builder that appends to
 * earlier geometry has to offset its indices.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace Engine {

namespace {

// Radius of the round shapes and half the side of the box and plane, so each spans −0.5 to 0.5.
constexpr float kHalf = 0.5f;

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape, int segments) {
    // Two steps around would enclose no volume, and zero would divide by zero in AddRevolution and
    // AddDisc. Box and plane ignore the value.
    segments = std::max(3, segments);
    PrimitiveMesh mesh;
    switch (shape) {
        case PrimitiveShape::Box:
            mesh.BuildBox();
            break;
        case PrimitiveShape::Sphere:
            mesh.BuildSphere(segments);
            break;
        case PrimitiveShape::Capsule:
            mesh.BuildCapsule(segments);
            break;
        case PrimitiveShape::Cylinder:
            mesh.BuildCylinder(segments);
            break;
        case PrimitiveShape::Plane:
            mesh.BuildPlane();
            break;
    }
    return mesh;
}

// Returns the new vertex's index. Indices are 16 bits wide, so a mesh can address at most 65536
// vertices; a sphere at the default 24 segments has 13 rings of 25, which is 325.
uint16_t PrimitiveMesh::AddVertex(const MeshVertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<uint16_t>(vertices_.size() - 1);
}

// Takes the corners in counter-clockwise order as seen from outside and splits the quad along a–c;
// both triangles keep that direction. Reversed corners would turn the face inward.
void PrimitiveMesh::AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void PrimitiveMesh::BuildBox() {
    // Each face: its normal and two in-face axes whose cross product is the normal, so the
    // corners below run counter-clockwise seen from outside.
    struct Face {
        glm::vec3 normal;
        glm::vec3 u;
        glm::vec3 v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Faces share no vertices: three of them meet at each corner with different normals, so the
    // box needs 24 vertices rather than 8.
    for (const Face& face : faces) {
        uint16_t first = 0;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 c = corners[i];
            MeshVertex vertex;
            // For the +x face, corner (−1, −1) gives 0.5 × ((1, 0, 0) + (0, 0, 1) + (0, −1, 0)) =
            // (0.5, −0.5, 0.5).
            vertex.position = kHalf * (face.normal + face.u * c.x + face.v * c.y);
            vertex.normal = face.normal;
            vertex.uv = (c + 1.0f) * 0.5f;
            const uint16_t index = AddVertex(vertex);
            if (i == 0) {
                first = index;
            }
        }
        AddQuad(first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                static_cast<uint16_t>(first + 3));
    }
}

void PrimitiveMesh::BuildPlane() {
    // A grid rather than one quad: shading and fog are worked out per vertex, and a floor
    // reaches far.
    constexpr int kCells = 10;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            const float u = static_cast<float>(column) / kCells;
            const float v = static_cast<float>(row) / kCells;
            MeshVertex vertex;
            // z falls as v grows, so row 0 is the edge at z = +0.5. This makes the corner order
            // used below counter-clockwise from above.
            vertex.position = glm::vec3(u - kHalf, 0.0f, kHalf - v);
            vertex.normal = glm::vec3(0.0f, 1.0f, 0.0f);
            vertex.uv = glm::vec2(u, v);
            AddVertex(vertex);
        }
    }
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            // A row holds 11 vertices for 10 cells. The last cell starts at 9 × 11 + 9 = 108 and
            // uses 108, 109, 120 and 119, where 120 is the final vertex.
            const auto corner = static_cast<uint16_t>(row * (kCells + 1) + column);
            AddQuad(corner, static_cast<uint16_t>(corner + 1),
                    static_cast<uint16_t>(corner + kCells + 2),
                    static_cast<uint16_t>(corner + kCells + 1));
        }
    }
}

// Appends segments + 1 vertices per ring, then joins neighbouring rings. Rings must be ordered
// from top to bottom, or the faces turn inward.
void PrimitiveMesh::AddRevolution(const std::vector<Ring>& rings, int segments) {
    // Taken before anything is added, so that the indices stay right when the mesh already holds
    // vertices.
    const auto base = static_cast<uint16_t>(vertices_.size());
    const int columns = segments + 1;  // the seam column is doubled for its texture coordinate
    for (const Ring& ring : rings) {
        // The last step repeats the first position with u = 1. Going back to column 0 instead
        // would squeeze the whole texture in reverse into the last quad, from u = 23/24 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * MathUtil::PI;
            // Angle 0 points along +z and grows towards +x, so the next column lies to the right
            // when seen from outside; the quad order below relies on this.
            const glm::vec3 radial(std::sin(angle), 0.0f, std::cos(angle));
            MeshVertex vertex;
            vertex.position = radial * ring.radius + glm::vec3(0.0f, ring.y, 0.0f);
            // The ring's two normal parts must not both be zero, since a zero vector cannot be
            // normalized.
            vertex.normal =
                glm::normalize(radial * ring.normalRadial + glm::vec3(0.0f, ring.normalY, 0.0f));
            vertex.uv = glm::vec2(u, ring.v);
            vertex.capSide = ring.capSide;
            AddVertex(vertex);
        }
    }
    // Rings run from the top down; a quad joins a ring to the next one below it.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto upper = static_cast<uint16_t>(base + static_cast<int>(r) * columns + s);
            const auto lower = static_cast<uint16_t>(upper + columns);
            // Where a ring shrinks to a pole, one of the quad's two triangles has practically no
            // area and the other forms the cap.
            AddQuad(upper, lower, static_cast<uint16_t>(lower + 1),
                    static_cast<uint16_t>(upper + 1));
        }
    }
}

// Adds a flat lid of radius 0.5 as a fan around a centre vertex. It has its own rim vertices
// because the side wall's normals point outwards, not along y.
void PrimitiveMesh::AddDisc(float y, float normalY, int segments) {
    MeshVertex centre;
    centre.position = glm::vec3(0.0f, y, 0.0f);
    centre.normal = glm::vec3(0.0f, normalY, 0.0f);
    centre.uv = glm::vec2(0.5f);
    const uint16_t middle = AddVertex(centre);
    for (int s = 0; s <= segments; ++s) {
        const float angle =
            static_cast<float>(s) / static_cast<float>(segments) * 2.0f * MathUtil::PI;
        MeshVertex vertex = centre;
        vertex.position = glm::vec3(std::sin(angle) * kHalf, y, std::cos(angle) * kHalf);
        // The rim maps to the circle inscribed in the texture, so the image's corners are not
        // shown.
        vertex.uv = glm::vec2(0.5f + std::sin(angle) * 0.5f, 0.5f + std::cos(angle) * 0.5f);
        AddVertex(vertex);
    }
    for (int s = 0; s < segments; ++s) {
        // Rim vertices directly follow the centre, and the repeated last one lets b = a + 1 hold
        // without wrapping round.
        const auto a = static_cast<uint16_t>(middle + 1 + s);
        const auto b = static_cast<uint16_t>(a + 1);
        // Counter-clockwise seen from the side the disc faces.
        if (normalY > 0.0f) {
            indices_.insert(indices_.end(), {middle, a, b});
        } else {
            indices_.insert(indices_.end(), {middle, b, a});
        }
    }
}

void PrimitiveMesh::BuildSphere(int segments) {
    // At least two bands, so that there is a ring at the equator; with one, both rings would be
    // poles and the surface would collapse to a line. The default 24 segments give 12 bands of 15
    // degrees.
    const int ringCount = std::max(2, segments / 2);
    std::vector<Ring> rings;
    for (int r = 0; r <= ringCount; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(ringCount);
        const float polar = t * MathUtil::PI;
        rings.push_back({kHalf * std::cos(polar), kHalf * std::sin(polar), std::cos(polar),
                         std::sin(polar), 1.0f - t, 0.0f});
    }
    AddRevolution(rings, segments);
}

void PrimitiveMesh::BuildCapsule(int segments) {
    // Two hemispheres that meet at the equator: the upper one marked +1, the lower −1, so the
    // renderer can pull them apart; the band between the two equator rings becomes the straight
    // part.
    const int halfRings = std::max(1, segments / 4);
    std::vector<Ring> rings;
    for (int r = 0; r <= halfRings; ++r) {
        const float polar =
            static_cast<float>(r) / static_cast<float>(halfRings) * 0.5f * MathUtil::PI;
        rings.push_back({kHalf * std::cos(polar), kHalf * std::sin(polar), std::cos(polar),
                         std::sin(polar), 0.5f + 0.5f * std::cos(polar), 1.0f});
    }
    // Starts at the equator again instead of one ring below it: the two equator rings coincide
    // here but carry opposite cap sides, which is what lets them separate.
    for (int r = 0; r <= halfRings; ++r) {
        const float polar =
            (0.5f + static_cast<float>(r) / static_cast<float>(halfRings) * 0.5f) * MathUtil::PI;
        rings.push_back({kHalf * std::cos(polar), kHalf * std::sin(polar), std::cos(polar),
                         std::sin(polar), 0.5f + 0.5f * std::cos(polar), -1.0f});
    }
    AddRevolution(rings, segments);
}

void PrimitiveMesh::BuildCylinder(int segments) {
    // Both rings have purely radial normals, which shades the wall as round while the lids stay
    // flat with a hard edge.
    AddRevolution({{kHalf, kHalf, 0.0f, 1.0f, 1.0f, 0.0f}, {-kHalf, kHalf, 0.0f, 1.0f, 0.0f, 0.0f}},
                  segments);
    AddDisc(kHalf, 1.0f, segments);
    AddDisc(-kHalf, -1.0f, segments);
}

}  // namespace Engine
