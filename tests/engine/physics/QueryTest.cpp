/*
 * Checks the world's spatial queries and the collider geometry behind them: raycasts, sphere
 * overlaps, bounds and closest points. Scenes are laid out along simple axes so that expected
 * distances follow from sizes and positions. Apart from one test, the queries run without any
 * Frames call, so colliders have to be visible to them before a step has taken place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using Engine::Collider;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::SceneObject;
using PhysicsTesting::PhysicsTest;

class QueryTest : public PhysicsTest {};

const glm::vec3 kDown(0.0f, -1.0f, 0.0f);

TEST_F(QueryTest, RaycastFindsTheNearestSurfaceWithItsNormalAndDistance) {
    SceneObject& ground = Ground();
    RaycastHit hit;
    // The direction is three units long yet the distance must be 5, so the ray measures world
    // units, not multiples of the direction.
    ASSERT_TRUE(World().Raycast(glm::vec3(1.0f, 5.0f, 2.0f), kDown * 3.0f, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.GetCollider(), ground.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    // Too short, pointing away, or no direction at all.
    EXPECT_FALSE(World().Raycast(glm::vec3(0, 5.0f, 0), kDown, 4.5f));
    EXPECT_FALSE(World().Raycast(glm::vec3(0, 5.0f, 0), -kDown));
    EXPECT_FALSE(World().Raycast(glm::vec3(0, 5.0f, 0), glm::vec3(0.0f)));
}

TEST_F(QueryTest, RaycastHonoursLayerMaskAndTriggerSetting) {
    Ground().Layer(2);
    SceneObject& sensor = Object("Sensor", glm::vec3(0, 2.0f, 0));
    Box(sensor, glm::vec3(1.0f), true);
    SceneObject& ball = Object("Ball", glm::vec3(0, 1.0f, 0));
    ball.Layer(5);
    Sphere(ball, 0.25f);
    Body(ball, 1.0f, false);
    const glm::vec3 from(0, 5.0f, 0);
    RaycastHit hit;
    // From the top the ray meets Sensor at y = 2.5, Ball at 1.25 and Ground at 0; the filters
    // below decide which of them is the first to count.
    ASSERT_TRUE(World().Raycast(from, kDown, hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Sensor");  // triggers count by default
    ASSERT_TRUE(World().Raycast(from, kDown, hit, 100.0f, Engine::PhysicsWorld::AllLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.GetCollider()->Name(), "Ball");
    EXPECT_EQ(hit.GetRigidbody(), ball.GetComponent<Engine::Rigidbody>());
    ASSERT_TRUE(World().Raycast(from, kDown, hit, 100.0f, 1u << 2));
    EXPECT_EQ(hit.GetCollider()->Name(), "Ground");
    // Changes the world's default for triggers. The explicit Collide argument further down must
    // still win over it.
    World().QueriesHitTriggers(false);
    ASSERT_TRUE(World().Raycast(from, kDown, hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Ball");
    ASSERT_TRUE(World().Raycast(from, kDown, hit, 100.0f, Engine::PhysicsWorld::AllLayers,
                                QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.GetCollider()->Name(), "Sensor");
}

TEST_F(QueryTest, RaycastSeesObjectsMovedSinceTheLastStepAndTheirParts) {
    SceneObject& post = Object("Post", glm::vec3(10.0f, 0, 0));
    Box(post, glm::vec3(1.0f));
    SceneObject& bar = Object("Bar", glm::vec3(0, 0, 5.0f));
    Engine::Rigidbody& body = Body(bar, 1.0f, false);
    Box(Object("Near", glm::vec3(-1.0f, 0, 5.0f), &bar.GetTransform()), glm::vec3(0.5f));
    Box(Object("Far", glm::vec3(1.0f, 0, 5.0f), &bar.GetTransform()), glm::vec3(0.5f));
    Frames(1);
    post.GetTransform().Position(glm::vec3(0, 0, 0));  // no step in between
    RaycastHit hit;
    // The post's near face is at z = −0.5, 4.5 from the start. At its old place, x = 10, the ray
    // would miss it.
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 0, -5.0f), glm::vec3(0, 0, 1.0f), hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Post");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(World().Raycast(glm::vec3(1.0f, 5.0f, 5.0f), kDown, hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Far");
    EXPECT_EQ(hit.GetRigidbody(), &body);
    // A body that moved during the last step is found where it is now.
    body.Velocity(glm::vec3(0, 0, 10.0f));
    // Ten frames at speed 10 move the bar 2 units, from z = 5 to 7. Near is 0.5 deep, so a ray at
    // z = 7 would miss its old place.
    Frames(10);
    ASSERT_TRUE(World().Raycast(glm::vec3(-1.0f, 5.0f, 7.0f), kDown, hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Near");
}

TEST_F(QueryTest, OverlapSphereListsCollidersTouchingIt) {
    Box(Object("Box", glm::vec3(2.0f, 0, 0)), glm::vec3(1.0f));     // face at x = 1.5
    Sphere(Object("Sphere", glm::vec3(0, 0, 3.0f)), 0.5f);          // surface at z = 2.5
    Sphere(Object("Trigger", glm::vec3(0, -2.0f, 0)), 0.5f, true);  // surface at y = -1.5
    Sphere(Object("Far", glm::vec3(0, 10.0f, 0)), 0.5f);
    SceneObject& other = Object("OtherLayer", glm::vec3(-1.0f, 0, 0));
    other.Layer(7);
    Box(other, glm::vec3(0.5f));
    std::vector<Collider*> found;
    auto names = [&]() {
        std::vector<std::string> out;
        for (Collider* collider : found) {
            out.push_back(collider->Name());
        }
        return out;
    };
    // Radius 2.6 just takes in the sphere's surface at 2.5; Far stays out at 9.5. The names are
    // expected in creation order.
    EXPECT_EQ(World().OverlapSphere(glm::vec3(0.0f), 2.6f, found), 4u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Box", "Sphere", "Trigger", "OtherLayer"}));
    // Trigger and OtherLayer are within 1.6 as well, but the setting drops the first and the mask
    // the second.
    World().OverlapSphere(glm::vec3(0.0f), 1.6f, found, ~(1u << 7),
                          QueryTriggerInteraction::Ignore);
    EXPECT_EQ(names(), (std::vector<std::string>{"Box"}));
    // OtherLayer's face is 0.75 away, Box's 1.5. The call also has to clear the list from the
    // query before, or Box would still be in it.
    World().OverlapSphere(glm::vec3(0.0f), 1.4f, found);
    EXPECT_EQ(names(), (std::vector<std::string>{"OtherLayer"}));
}

TEST_F(QueryTest, BoundsAndClosestPointFollowTheTransformAndItsScale) {
    SceneObject& object = Object("Box", glm::vec3(1.0f, 2.0f, 3.0f));
    object.GetTransform().EulerAngles(glm::vec3(0, 45.0f, 0));
    object.GetTransform().LocalScale(glm::vec3(2.0f, 1.0f, 2.0f));
    Engine::BoxCollider& box = Box(object, glm::vec3(1.0f));
    box.Center(glm::vec3(0, 1.0f, 0));
    // Scale makes the box 2 by 1 by 2. Turned by 45 degrees, its square footprint reaches half a
    // diagonal, √2, along x and z; the height is unchanged and the centre offset lifts it from y =
    // 2 to 3.
    const Engine::Bounds bounds = box.GetBounds();
    EXPECT_NEAR(bounds.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, std::sqrt(2.0f), 1e-4f);
    const glm::vec3 above = box.ClosestPoint(glm::vec3(1.0f, 10.0f, 3.0f));
    EXPECT_NEAR(above.y, 3.5f, 1e-5f);
    EXPECT_EQ(box.ClosestPoint(glm::vec3(1.0f, 3.0f, 3.0f)), glm::vec3(1.0f, 3.0f, 3.0f));
    // The scaled shape is what rays meet.
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(-5.0f, 3.0f, 3.0f), glm::vec3(1.0f, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, 1.0f - std::sqrt(2.0f), 2e-3f);  // the rotated box's edge

    SceneObject& pill = Object("Pill", glm::vec3(0.0f));
    auto& capsule = pill.AddComponent<Engine::CapsuleCollider>();
    capsule.Radius(0.5f);
    capsule.Height(3.0f);
    // Direction 2 lays the capsule along z. The height of 3 includes the rounded ends, so the half
    // length is 1.5.
    capsule.Direction(2);
    EXPECT_NEAR(capsule.GetBounds().extents.z, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.GetBounds().extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(capsule.ClosestPoint(glm::vec3(0, 0, 10.0f)).z, 1.5f, 1e-5f);
    // This point is beside the straight part, which spans z from −1 to 1, so the nearest surface
    // point is one radius out, at y = 0.5.
    EXPECT_NEAR(capsule.ClosestPoint(glm::vec3(0, 4.0f, 0.5f)).y, 0.5f, 1e-5f);
}

}  // namespace
