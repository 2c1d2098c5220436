/*
 * Tests the meshes that PrimitiveMesh builds and the way MeshRenderer places them. The
 * parameterised test walks the vertices and triangles of each shape. A capsule's vertices also
 * carry capSide, which says whether a vertex belongs to the upper or the lower round end, so that
 * the ends can be moved apart without bending them. The renderer tests repeat that movement by
 * hand, along the local y axis and then through the model matrix, and compare the result with
 * AxisPoint and with positions worked out from the transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::PrimitiveMesh;
using Engine::PrimitiveShape;

// minimumTriangles is a lower bound, applied to all triangles and again to those with a real area.
// A box needs 6 faces of 2 triangles, so 12.
struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    size_t minimumTriangles;
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle must face away from the shape's centre (all shapes are convex and centred on
// the origin), agree with its corners' normals, and stay inside the unit box; a winding or
// normal mistake would show as surfaces lit from the wrong side or culled away.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardsWithUnitNormalsInsideTheUnitBox) {
    const ShapeCase& c = GetParam();
    const PrimitiveMesh mesh = PrimitiveMesh::Build(c.shape, 16);
    ASSERT_GE(mesh.TriangleCount(), c.minimumTriangles);
    // The loop below reads indices three at a time, so a leftover one or two would take it past
    // the end.
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);
    const auto& vertices = mesh.Vertices();
    for (const Engine::MeshVertex& vertex : vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis) {
            // The unit box is centred on the origin, so no coordinate may be further from zero
            // than 0.5; the small addition allows for rounding.
            EXPECT_LE(std::abs(vertex.position[axis]), 0.5f + 1e-5f);
        }
        EXPECT_GE(vertex.uv.x, -1e-5f);
        EXPECT_LE(vertex.uv.x, 1.0f + 1e-5f);
        EXPECT_GE(vertex.uv.y, -1e-5f);
        EXPECT_LE(vertex.uv.y, 1.0f + 1e-5f);
    }
    size_t proper = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const auto ia = mesh.Indices()[i];
        const auto ib = mesh.Indices()[i + 1];
        const auto ic = mesh.Indices()[i + 2];
        // Each index is checked before it is used to read a vertex; the assertion ends the test at
        // a bad one.
        ASSERT_LT(ia, vertices.size());
        ASSERT_LT(ib, vertices.size());
        ASSERT_LT(ic, vertices.size());
        const glm::vec3 a = vertices[ia].position;
        const glm::vec3 b = vertices[ib].position;
        const glm::vec3 cc = vertices[ic].position;
        // Points to the side from which a, b, c run counter-clockwise, and its length is twice the
        // triangle's area. Swapping two corners would flip its sign, which is how a winding
        // mistake is caught.
        const glm::vec3 face = glm::cross(b - a, cc - a);
        // A triangle with almost no area has no usable direction, so both dot products would be
        // close to zero and fail for no good reason.
        if (glm::length(face) < 1e-7f) {
            continue;  // the poles' slivers and the capsule's unstretched band
        }
        ++proper;
        const glm::vec3 centroid = (a + b + cc) / 3.0f;
        const glm::vec3 averageNormal =
            vertices[ia].normal + vertices[ib].normal + vertices[ic].normal;
        // A plane through the origin has its centroids in the plane itself, at right angles to the
        // face direction. The product is then zero, so a plane is judged by its normals alone.
        if (c.shape != PrimitiveShape::Plane) {
            EXPECT_GT(glm::dot(face, centroid), 0.0f) << c.name << " triangle " << i / 3;
        }
        EXPECT_GT(glm::dot(face, averageNormal), 0.0f) << c.name << " triangle " << i / 3;
    }
    // Counts again without the skipped triangles; otherwise a mesh made up entirely of slivers
    // would pass, since the loop checks nothing on those.
    EXPECT_GE(proper, c.minimumTriangles);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, "box", 12},
                                           ShapeCase{PrimitiveShape::Sphere, "sphere", 100},
                                           ShapeCase{PrimitiveShape::Capsule, "capsule", 100},
                                           ShapeCase{PrimitiveShape::Cylinder, "cylinder", 60},
                                           ShapeCase{PrimitiveShape::Plane, "plane", 2}),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(PrimitiveMeshCapsule, EachHalfIsMarkedForTheStretch) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(PrimitiveShape::Capsule, 16);
    int upper = 0;
    int lower = 0;
    for (const Engine::MeshVertex& vertex : mesh.Vertices()) {
        // Vertices at the equator are left out, because the upper and the lower half both end
        // there and either mark can be right.
        if (vertex.position.y > 1e-4f) {
            EXPECT_EQ(vertex.capSide, 1.0f);
        } else if (vertex.position.y < -1e-4f) {
            EXPECT_EQ(vertex.capSide, -1.0f);
        }
        upper += vertex.capSide > 0.0f ? 1 : 0;
        lower += vertex.capSide < 0.0f ? 1 : 0;
    }
    // The counts do include the equator, so each half must have its own row of vertices there. A
    // shared row would be moved with one end only.
    EXPECT_EQ(upper, lower);
    // No other shape moves its vertices.
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                 PrimitiveShape::Cylinder, PrimitiveShape::Plane}) {
        const PrimitiveMesh other = PrimitiveMesh::Build(shape);
        for (const Engine::MeshVertex& vertex : other.Vertices()) {
            EXPECT_EQ(vertex.capSide, 0.0f);
        }
    }
}

class MeshRendererTest : public Testing::EngineTest {};

// The renderer's placement of a capsule (model matrix, then each round end moved by the
// stretch) must put the tips exactly a radius beyond the two points it spans.
TEST_F(MeshRendererTest, ASpannedCapsuleReachesARadiusBeyondBothPoints) {
    Engine::SceneObject& limb = Engine::SceneObject::Create("Limb");
    // An arbitrary position and rotation, so that mixing up local and world space shows in the
    // results.
    limb.GetTransform().Position({1.0f, 2.0f, 3.0f});
    limb.GetTransform().Rotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
    auto& renderer = limb.AddComponent<Engine::MeshRenderer>();
    const glm::vec3 from(0.1f, 0.0f, 0.0f);
    const glm::vec3 to(-0.2f, -0.4f, 0.1f);
    const float radius = 0.05f;
    // The two points are in the limb's local space; the expected tips below are taken to world
    // space with TransformPoint.
    renderer.SpanCapsule(from, to, radius);
    ASSERT_EQ(renderer.shape, PrimitiveShape::Capsule);

    const glm::vec3 direction = glm::normalize(to - from);
    const glm::mat4 model = renderer.ModelMatrix();
    const float stretch = renderer.CapsuleStretch();
    // The tip of an unstretched capsule is at y = 0.5 in the mesh, and the stretch is added before
    // the model matrix is applied. The + end belongs to the point "to" and the - end to "from".
    const glm::vec3 top = glm::vec3(model * glm::vec4(0.0f, 0.5f + stretch, 0.0f, 1.0f));
    const glm::vec3 bottom = glm::vec3(model * glm::vec4(0.0f, -0.5f - stretch, 0.0f, 1.0f));
    const Engine::Transform& t = limb.GetTransform();
    const glm::vec3 expectedTop = t.TransformPoint(to + direction * radius);
    const glm::vec3 expectedBottom = t.TransformPoint(from - direction * radius);
    EXPECT_LT(glm::distance(top, expectedTop), 1e-5f);
    EXPECT_LT(glm::distance(bottom, expectedBottom), 1e-5f);
    EXPECT_LT(glm::distance(renderer.AxisPoint(1.0f), expectedTop), 1e-5f);
    EXPECT_LT(glm::distance(renderer.AxisPoint(-1.0f), expectedBottom), 1e-5f);
    // The waist is as thick as asked.
    const glm::vec3 side = glm::vec3(model * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(glm::distance(side, t.TransformPoint((from + to) * 0.5f)), radius, 1e-5f);
}

TEST_F(MeshRendererTest, ACapsuleShorterThanItsDiameterIsASphereAndOtherShapesDoNotStretch) {
    auto& renderer = Engine::SceneObject::Create("Ball").AddComponent<Engine::MeshRenderer>();
    // Both points are the same, so there is no direction to normalise. The result must still be a
    // usable sphere with its tip 0.2 above the centre.
    renderer.SpanCapsule({0, 0, 0}, {0, 0, 0}, 0.2f);
    EXPECT_EQ(renderer.CapsuleStretch(), 0.0f);
    EXPECT_NEAR(renderer.AxisPoint(1.0f).y, 0.2f, 1e-6f);
    // The height of 0.1 is less than the diameter of 0.4. The stretch must stop at zero here, as a
    // negative one would push the two round ends into each other.
    renderer.size = {0.4f, 0.1f, 0.4f};
    EXPECT_EQ(renderer.CapsuleStretch(), 0.0f);
    renderer.shape = PrimitiveShape::Box;
    renderer.size = {1.0f, 4.0f, 1.0f};
    EXPECT_EQ(renderer.CapsuleStretch(), 0.0f);
    // Half of the height of 4: a box gets its full size from the scale, with no stretch added.
    EXPECT_NEAR(renderer.AxisPoint(1.0f).y, 2.0f, 1e-6f);
    // A plane keeps its unit height whatever size.y says (it has none).
    renderer.shape = PrimitiveShape::Plane;
    // A y scale of 0 taken straight into the matrix would make its determinant zero, leaving it
    // without an inverse; the checks below rule that out.
    renderer.size = {10.0f, 0.0f, 6.0f};
    const glm::vec3 corner = glm::vec3(renderer.ModelMatrix() * glm::vec4(0.5f, 0.0f, 0.5f, 1));
    // The corner at 0.5 scaled by the size: 10 * 0.5 = 5 and 6 * 0.5 = 3.
    EXPECT_NEAR(corner.x, 5.0f, 1e-6f);
    EXPECT_NEAR(corner.z, 3.0f, 1e-6f);
    EXPECT_TRUE(std::isfinite(glm::determinant(renderer.ModelMatrix())));
    EXPECT_NE(glm::determinant(renderer.ModelMatrix()), 0.0f);
}

}  // namespace
