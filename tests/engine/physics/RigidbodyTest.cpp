/*
 * Runs small physics scenes frame by frame and checks the velocities, poses, body counts and
 * logged errors that come out. A test builds its scene through the fixture's helpers, acts on a
 * body, then calls Frames, where one frame is one 0.02 s step. Order matters: a value read before
 * Frames shows what a call does at once, a value read after it shows what the step did. Forces and
 * explosions run as tables of cases with expected velocities worked out by hand. The determinism
 * test builds its own application twice and compares the poses bit for bit.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::SceneObject;
using PhysicsTesting::PhysicsTest;

// Checks the axes separately, so a failure names the axis that is off, and carries on after a
// miss. A tolerance of 0 demands exactly equal components, which tests use where a value must be
// reset or copied, not computed.
void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Adds nothing to the fixture but gives these tests their suite name, since googletest wants one
// fixture class per suite. The full-world test after the anonymous namespace uses it too.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallingSphereLandsOnStaticBoxAndRests) {
    Ground();
    SceneObject& ball = Object("Ball", glm::vec3(0.3f, 3.0f, -0.2f));
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    // 25 steps are 0.5 s. The centre has 2.5 units to fall before the sphere touches, which takes
    // about 0.71 s, so the ball is still in the air here, near y = 1.7 and moving at about -4.9.
    Frames(25);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f);  // falling, transform follows the body
    EXPECT_LT(body.Velocity().y, -3.0f);
    // Another 3 s leaves ample time to land and stop. The rest height equals the radius because
    // the ground's top lies at y = 0, and x and z must show no sideways drift.
    Frames(150);
    const glm::vec3 rest = ball.GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.x, 0.3f, 1e-3f);
    EXPECT_NEAR(rest.z, -0.2f, 1e-3f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    // One more second at rest must not make the ball sink or jitter by more than a millimetre.
    Frames(50);
    EXPECT_NEAR(ball.GetTransform().Position().y, rest.y, 1e-3f);
}

TEST_F(RigidbodyTest, BoxLandsFlatOnGroundAndKeepsItsYaw) {
    Ground();
    SceneObject& crate = Object("Crate", glm::vec3(0.0f, 2.0f, 0.0f));
    crate.GetTransform().EulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    Box(crate, glm::vec3(1.0f, 0.5f, 1.0f));
    Body(crate, 3.0f);
    Frames(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.02f);
    const glm::quat yaw = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1.0f, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.99999 allows about half a
    // degree of error, tilt included.
    EXPECT_GT(std::abs(glm::dot(crate.GetTransform().Rotation(), yaw)), 0.99999f);
}

// One row of the force table. The torque flag decides whether the row pushes or twists, and so
// whether the two expected vectors are linear or angular velocities.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    // Velocity (or angular velocity) right after the call, and after one step.
    glm::vec3 immediately;
    glm::vec3 afterStep;
    // Googletest finds this through the argument's type and prints the case name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Mass 2 sphere of radius 0.5 (inertia 0.4 m r² = 0.2), argument 10 along x for forces and 1
// about y for torques, one 0.02 s step.
TEST_P(ForceModeTest, ChangesVelocityByTheModesRule) {
    const ForceCase& c = GetParam();
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f), 0.5f, 2.0f);
    if (c.torque) {
        body.AddTorque(glm::vec3(0.0f, 1.0f, 0.0f), c.mode);
        ExpectVec3Near(body.AngularVelocity(), c.immediately, 1e-5f);
    } else {
        body.AddForce(glm::vec3(10.0f, 0.0f, 0.0f), c.mode);
        // Force and Acceleration must still read zero here because they wait for the step, while
        // Impulse and VelocityChange show at once.
        ExpectVec3Near(body.Velocity(), c.immediately, 1e-5f);
    }
    Frames(1);
    ExpectVec3Near(c.torque ? body.AngularVelocity() : body.Velocity(), c.afterStep, 1e-5f);
    // Forces last one step only.
    Frames(1);
    ExpectVec3Near(c.torque ? body.AngularVelocity() : body.Velocity(), c.afterStep, 1e-5f);
}

// Expected values for the push of 10: Force 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2,
// Impulse 10 / 2 = 5, VelocityChange 10. For the torque of 1 the inertia 0.2 replaces the mass: 1
// / 0.2 * 0.02 = 0.1, then 0.02, 5 and 1. Changing the mass, radius or step length means
// recomputing the rows that depend on it.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, false, glm::vec3(0.0f), glm::vec3(0.1f, 0, 0)},
        ForceCase{"Acceleration", ForceMode::Acceleration, false, glm::vec3(0.0f),
                  glm::vec3(0.2f, 0, 0)},
        ForceCase{"Impulse", ForceMode::Impulse, false, glm::vec3(5.0f, 0, 0),
                  glm::vec3(5.0f, 0, 0)},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, false, glm::vec3(10.0f, 0, 0),
                  glm::vec3(10.0f, 0, 0)},
        ForceCase{"TorqueForce", ForceMode::Force, true, glm::vec3(0.0f), glm::vec3(0, 0.1f, 0)},
        ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, glm::vec3(0.0f),
                  glm::vec3(0, 0.02f, 0)},
        ForceCase{"TorqueImpulse", ForceMode::Impulse, true, glm::vec3(0, 5.0f, 0),
                  glm::vec3(0, 5.0f, 0)},
        ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, glm::vec3(0, 1.0f, 0),
                  glm::vec3(0, 1.0f, 0)}),
    [](const ::testing::TestParamInfo<ForceCase>& test) { return std::string(test.param.name); });

// One row of the explosion table. A radius of 0 stands for unlimited reach without fall-off, and
// upwardsModifier tilts the push upwards.
struct ExplosionCase {
    const char* name;
    bool box;  // unit box instead of a sphere of radius 0.5
    glm::vec3 center;
    float radius;
    float upwardsModifier;
    ForceMode mode;
    glm::vec3 expected;  // velocity after one step
    friend void PrintTo(const ExplosionCase& c, std::ostream* out) { *out << c.name; }
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

// Strength 20 on a mass 2 body at the origin.
TEST_P(ExplosionTest, PushFallsOffLinearlyToTheBodysNearestPoint) {
    const ExplosionCase& c = GetParam();
    SceneObject& object = Object("Target", glm::vec3(0.0f));
    if (c.box) {
        Box(object, glm::vec3(1.0f));
    } else {
        Sphere(object, 0.5f);
    }
    Rigidbody& body = Body(object, 2.0f, false);
    // Without angular drag, a spin caused by the push would reach the check below undamped. None
    // is expected, as these pushes act in line with the body's centre.
    body.AngularDrag(0.0f);
    body.AddExplosionForce(20.0f, c.center, c.radius, c.upwardsModifier, c.mode);
    Frames(1);
    ExpectVec3Near(body.Velocity(), c.expected, 1e-4f);
    ExpectVec3Near(body.AngularVelocity(), glm::vec3(0.0f), 1e-6f);
}

const float kInvSqrt5 = 1.0f / std::sqrt(5.0f);

// The push is 20 * (1 - distance / radius), with the distance taken to the nearest point of the
// body. From x = -1 the sphere's surface is 0.5 away, giving 10; at -1.5 it is 1 away, giving 0.
// Impulse then divides by mass, 10 / 2 = 5, and Force also multiplies by the step, 5 * 0.02 = 0.1.
// A centre exactly on the body's own gives no direction, so the push goes straight up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(ExplosionCase{"OnTheSurface", false, glm::vec3(-0.5f, 0, 0), 1.0f, 0.0f,
                                    ForceMode::VelocityChange, glm::vec3(20.0f, 0, 0)},
                      ExplosionCase{"AtTheCentreGoesUp", false, glm::vec3(0.0f), 1.0f, 0.0f,
                                    ForceMode::VelocityChange, glm::vec3(0, 20.0f, 0)},
                      ExplosionCase{"HalfTheRadiusAway", false, glm::vec3(-1.0f, 0, 0), 1.0f, 0.0f,
                                    ForceMode::VelocityChange, glm::vec3(10.0f, 0, 0)},
                      ExplosionCase{"AtTheRadius", false, glm::vec3(-1.5f, 0, 0), 1.0f, 0.0f,
                                    ForceMode::VelocityChange, glm::vec3(0.0f)},
                      ExplosionCase{"BeyondTheRadius", false, glm::vec3(0, 0, 1.6f), 1.0f, 0.0f,
                                    ForceMode::VelocityChange, glm::vec3(0.0f)},
                      ExplosionCase{"UpwardsModifierLifts", false, glm::vec3(-1.0f, 0, 0), 1.0f,
                                    0.5f, ForceMode::VelocityChange,
                                    glm::vec3(20.0f * kInvSqrt5, 10.0f * kInvSqrt5, 0)},
                      ExplosionCase{"ImpulseDividesByMass", false, glm::vec3(-1.0f, 0, 0), 1.0f,
                                    0.0f, ForceMode::Impulse, glm::vec3(5.0f, 0, 0)},
                      ExplosionCase{"ForceActsOverTheStep", false, glm::vec3(-1.0f, 0, 0), 1.0f,
                                    0.0f, ForceMode::Force, glm::vec3(0.1f, 0, 0)},
                      ExplosionCase{"ZeroRadiusReachesEverywhere", false, glm::vec3(-50.0f, 0, 0),
                                    0.0f, 0.0f, ForceMode::VelocityChange, glm::vec3(20.0f, 0, 0)},
                      ExplosionCase{"BoxMeasuresToItsFace", true, glm::vec3(0, 0, -1.0f), 1.0f,
                                    0.0f, ForceMode::VelocityChange, glm::vec3(0, 0, 10.0f)}),
    [](const ::testing::TestParamInfo<ExplosionCase>& test) {
        return std::string(test.param.name);
    });

TEST_F(RigidbodyTest, ForceAtPositionAddsTheMatchingTorque) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f), 0.5f, 2.0f);
    // The expected spin of 8 is above the cap of 7 that a sphere from this helper starts with, so
    // the cap is raised out of the way.
    body.MaxAngularVelocity(1000.0f);
    // Two opposite pushes off-centre: no net motion, a spin about y of 2 × (r × v).
    body.AddForceAtPosition(glm::vec3(-4.0f, 0, 0), glm::vec3(0, 0, 1.0f),
                            ForceMode::VelocityChange);
    body.AddForceAtPosition(glm::vec3(4.0f, 0, 0), glm::vec3(0, 0, -1.0f),
                            ForceMode::VelocityChange);
    ExpectVec3Near(body.Velocity(), glm::vec3(0.0f), 1e-6f);
    // With r = (0, 0, 1) and v = (-4, 0, 0), r × v is (0, -4, 0). The opposite push at the
    // opposite point gives the same again, which makes -8.
    ExpectVec3Near(body.AngularVelocity(), glm::vec3(0, -8.0f, 0), 1e-5f);
}

// Impulses and velocity changes are blows: what they did to the velocity is kept until the next
// step starts, in units/s, and can be reshaped before it. Forces act over the step and are not.
TEST_F(RigidbodyTest, BlowsAreRecordedUntilTheStepAndCanBeReshaped) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f), 0.5f, 2.0f);
    body.AddForce(glm::vec3(0, 0, -4.0f), ForceMode::Impulse);
    body.AddForce(glm::vec3(1.0f, 0, 0), ForceMode::VelocityChange);
    body.AddForce(glm::vec3(0, 100.0f, 0), ForceMode::Force);
    body.AddForce(glm::vec3(0, 100.0f, 0), ForceMode::Acceleration);
    // The impulse counts as -4 / 2 = -2 along z and the velocity change as 1 along x. The two
    // upward pushes are absent because they are not blows.
    ExpectVec3Near(body.BlowVelocityChange(), glm::vec3(1.0f, 0, -2.0f), 1e-6f);

    // Replaces the recorded change and corrects the velocity to match. The body started at rest,
    // so both must now read the same.
    body.ReshapeBlow(glm::vec3(0.5f, 0, -1.0f));
    ExpectVec3Near(body.BlowVelocityChange(), glm::vec3(0.5f, 0, -1.0f), 1e-6f);
    ExpectVec3Near(body.Velocity(), glm::vec3(0.5f, 0, -1.0f), 1e-6f);

    Frames(1);
    ExpectVec3Near(body.BlowVelocityChange(), glm::vec3(0.0f), 0.0f);
    // The forces acted in the step, on the reshaped velocity.
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-5f);
    // Force adds 100 / 2 * 0.02 = 1 and Acceleration adds 100 * 0.02 = 2, so about 3 is due.
    // Either one alone would not get past 2, so the check needs both.
    EXPECT_GT(body.Velocity().y, 2.0f);
}

TEST_F(RigidbodyTest, FrozenAxesAndKinematicBodiesTakeNoBlow) {
    Rigidbody& frozen = FreeSphere("Frozen", glm::vec3(0.0f));
    frozen.Constraints(RigidbodyConstraints::FreezePositionX);
    frozen.AddForce(glm::vec3(3.0f, 0, 4.0f), ForceMode::VelocityChange);
    // The frozen x share is dropped from the record as well as from the motion, while the z share
    // passes unchanged.
    ExpectVec3Near(frozen.BlowVelocityChange(), glm::vec3(0, 0, 4.0f), 1e-6f);

    Rigidbody& kinematic = FreeSphere("Kinematic", glm::vec3(5.0f, 0, 0));
    kinematic.IsKinematic(true);
    kinematic.AddForce(glm::vec3(3.0f, 0, 4.0f), ForceMode::VelocityChange);
    // Reshaping must be ignored too, otherwise it could give a kinematic body a velocity that no
    // push was allowed to give it.
    kinematic.ReshapeBlow(glm::vec3(1.0f));
    ExpectVec3Near(kinematic.BlowVelocityChange(), glm::vec3(0.0f), 0.0f);
    ExpectVec3Near(kinematic.Velocity(), glm::vec3(0.0f), 0.0f);
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByMaxAngularVelocity) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f));
    // Asks for far more than the default cap. The step shortens the spin to 7 and keeps its axis.
    body.AddTorque(glm::vec3(0, 0, 100.0f), ForceMode::VelocityChange);
    Frames(1);
    ExpectVec3Near(body.AngularVelocity(), glm::vec3(0, 0, 7.0f), 1e-4f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEveryStep) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f));
    body.Drag(5.0f);
    body.Velocity(glm::vec3(10.0f, 0, 0));
    Frames(1);
    // The rule is v / (1 + drag * step): 10 / (1 + 5 * 0.02) = 9.09, then 8.26 after the second
    // step. The tolerance is tight enough to tell this from multiplying by 1 - 0.1, which would
    // give 9.
    EXPECT_NEAR(body.Velocity().x, 10.0f / 1.1f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(body.Velocity().x, 10.0f / (1.1f * 1.1f), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesIgnorePushes) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f));
    // The flags combine with a bitwise or. Sliding along x and turning about every axis are
    // blocked, while z stays free and must keep its full speed over ten steps.
    body.Constraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body.AddForce(glm::vec3(3.0f, 0, 4.0f), ForceMode::VelocityChange);
    body.AddTorque(glm::vec3(1.0f, 2.0f, 3.0f), ForceMode::VelocityChange);
    Frames(10);
    ExpectVec3Near(body.Velocity(), glm::vec3(0, 0, 4.0f), 1e-5f);
    ExpectVec3Near(body.AngularVelocity(), glm::vec3(0.0f), 1e-6f);
    EXPECT_FLOAT_EQ(body.Position().x, 0.0f);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldSettingAndTheBodysFlag) {
    Rigidbody& falling = FreeSphere("Falling", glm::vec3(0.0f));
    falling.UseGravity(true);
    Rigidbody& floating = FreeSphere("Floating", glm::vec3(5.0f, 0, 0));
    // Set after both bodies exist, so the new gravity has to reach bodies already in the world.
    // Ten steps give -5 * 10 * 0.02 = -1.
    World().Gravity(glm::vec3(0, 0, -5.0f));
    Frames(10);
    ExpectVec3Near(falling.Velocity(), glm::vec3(0, 0, -1.0f), 1e-4f);
    ExpectVec3Near(floating.Velocity(), glm::vec3(0.0f), 1e-6f);
    ExpectVec3Near(World().Gravity(), glm::vec3(0, 0, -5.0f), 0.0f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
    Ground();
    SceneObject& crate = Object("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    Box(crate, glm::vec3(1.0f));
    Body(crate, 1.0f);
    SceneObject& pusher = Object("Pusher", glm::vec3(-1.5f, 0.5f, 0.0f));
    Box(pusher, glm::vec3(1.0f, 1.0f, 2.0f));
    Rigidbody& kinematic = Body(pusher);
    kinematic.IsKinematic(true);
    Frames(10);  // settle
    for (int i = 0; i < 100; ++i) {
        // The target lies 0.02 ahead of the body's current position, so one call per step moves it
        // at 0.02 / 0.02 = 1 unit per second, the velocity checked after the loop.
        kinematic.MovePosition(kinematic.Position() + glm::vec3(0.02f, 0, 0));
        // The transform arrives after the step, not before.
        EXPECT_NEAR(pusher.GetTransform().Position().x, -1.5f + 0.02f * static_cast<float>(i),
                    1e-4f);
        Frames(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-6f);  // no gravity, never pushed
    EXPECT_NEAR(kinematic.Velocity().x, 1.0f, 1e-3f);
    // The pusher ends at x = 0.5 with its front face at 1.0, so a crate of half width 0.5 in
    // contact has its centre at 1.5. The bound leaves 0.1 of slack.
    EXPECT_GT(crate.GetTransform().Position().x, 1.4f);  // ahead of the pusher's front face
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformAndDynamicTeleportsKeepVelocity) {
    Rigidbody& kinematic = FreeSphere("Kinematic", glm::vec3(0.0f));
    kinematic.IsKinematic(true);
    Rigidbody& dynamic = FreeSphere("Dynamic", glm::vec3(10.0f, 0, 0));
    dynamic.Velocity(glm::vec3(0, 1.0f, 0));
    Frames(1);
    kinematic.GetTransform().Position(glm::vec3(0, 0, 0.1f));
    dynamic.GetTransform().Position(glm::vec3(20.0f, 0, 0));
    Frames(1);
    // Moving a kinematic transform is motion over the step; a dynamic one is a teleport.
    ExpectVec3Near(kinematic.Velocity(), glm::vec3(0, 0, 5.0f), 1e-3f);
    // The jump to x = 20 adds no speed. The step then moves the body by its old velocity, 1 * 0.02
    // = 0.02 along y.
    ExpectVec3Near(dynamic.Position(), glm::vec3(20.0f, 0.02f, 0), 1e-5f);
    ExpectVec3Near(dynamic.Velocity(), glm::vec3(0, 1.0f, 0), 1e-6f);
    // Position() teleports at once, body and transform alike.
    dynamic.Position(glm::vec3(-3.0f, 0, 0));
    ExpectVec3Near(dynamic.GetTransform().Position(), glm::vec3(-3.0f, 0, 0), 0.0f);
    // The centre of mass comes from the body's side, so together with the transform check this
    // shows that neither lags until the next step.
    ExpectVec3Near(dynamic.WorldCenterOfMass(), glm::vec3(-3.0f, 0, 0), 1e-6f);
}

TEST_F(RigidbodyTest, InactiveObjectsBodyLeavesTheWorldAndComesBackAtRest) {
    Ground();
    SceneObject& ball = Object("Ball", glm::vec3(0, 5.0f, 0));
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    Frames(10);
    // The ground is a collider without a rigidbody, so it does not count here. By now the ball is
    // falling at about 2 units per second, which makes the later check for zero velocity
    // meaningful.
    EXPECT_EQ(World().BodyCount(), 1u);
    const float height = ball.GetTransform().Position().y;
    ball.SetActive(false);
    EXPECT_EQ(World().BodyCount(), 0u);
    EXPECT_FALSE(body.IsInWorld());
    Engine::RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 10.0f, 0), glm::vec3(0, -1.0f, 0), hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "Ground");  // the ball is gone from the world
    Frames(20);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, height);
    ball.GetTransform().Position(glm::vec3(2.0f, 3.0f, 0));
    ball.SetActive(true);
    EXPECT_EQ(World().BodyCount(), 1u);
    ExpectVec3Near(body.Velocity(), glm::vec3(0.0f), 0.0f);
    Frames(1);
    // The step updates velocity first and then moves by the new velocity, so the first step from
    // rest drops g * t * t = 0.0039, not half of that. A leftover fall speed would miss this
    // tolerance.
    EXPECT_NEAR(ball.GetTransform().Position().y, 3.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 2.0f);
}

TEST_F(RigidbodyTest, DisabledRigidbodyLeavesItsCollidersStatic) {
    SceneObject& ball = Object("Ball", glm::vec3(0, 1.0f, 0));
    Engine::SphereCollider& sphere = Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    // Disabling the rigidbody takes away the motion but not the shape. The collider stays in the
    // world as static geometry, so rays still hit it and report no rigidbody.
    body.Enabled(false);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    Frames(10);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 1.0f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(World().Raycast(glm::vec3(0, 5.0f, 0), glm::vec3(0, -1.0f, 0), hit));
    EXPECT_EQ(hit.GetCollider(), &sphere);
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    body.Enabled(true);
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    Frames(10);
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f);
}

TEST_F(RigidbodyTest, CentreOfMassIsTheVolumeWeightedMeanOfTheParts) {
    SceneObject& bar = Object("Bar", glm::vec3(1.0f, 2.0f, 3.0f));
    // The body comes before its parts, so colliders added later to child objects have to join it.
    // The centre of mass is read without a step in between and must already include them.
    Rigidbody& body = Body(bar, 1.0f, false);
    Box(Object("Big", glm::vec3(0, 2.0f, 3.0f), &bar.GetTransform()), glm::vec3(2.0f));
    Box(Object("Small", glm::vec3(3.0f, 2.0f, 3.0f), &bar.GetTransform()), glm::vec3(1.0f));
    // Volumes 8 and 1 at x = 0 and x = 3.
    ExpectVec3Near(body.WorldCenterOfMass(), glm::vec3(3.0f / 9.0f, 2.0f, 3.0f), 1e-5f);
    body.AngularVelocity(glm::vec3(0, 1.0f, 0));
    Frames(1);
    // Spinning about the centre of mass moves the pivot around it, the centre stays.
    ExpectVec3Near(body.WorldCenterOfMass(), glm::vec3(3.0f / 9.0f, 2.0f, 3.0f), 1e-5f);
    // The pivot sits 2/3 from the centre of mass, so a turn of 1 * 0.02 radians shifts it by about
    // 0.013, well over the bound.
    EXPECT_GT(glm::length(bar.GetTransform().Position() - glm::vec3(1.0f, 2.0f, 3.0f)), 1e-3f);
}

TEST_F(RigidbodyTest, NestedBodiesWriteBackWorldPosesWhateverTheParentDoes) {
    // A falling parent body with a floating child body: each keeps its own motion.
    SceneObject& parent = Object("Parent", glm::vec3(0, 10.0f, 0));
    Sphere(parent, 0.5f);
    Body(parent);
    SceneObject& child = Object("Child", glm::vec3(3.0f, 10.0f, 0), &parent.GetTransform());
    Sphere(child, 0.5f);
    Rigidbody& childBody = Body(child, 1.0f, false);
    childBody.Velocity(glm::vec3(1.0f, 0, 0));
    // In one second the child drifts from x = 3 to 4 while the parent drops about 5. If the
    // child's pose were carried along by the parent's transform, its y would fall as well.
    Frames(50);
    ExpectVec3Near(child.GetTransform().Position(), glm::vec3(4.0f, 10.0f, 0), 1e-3f);
    EXPECT_LT(parent.GetTransform().Position().y, 6.0f);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithAnError) {
    Rigidbody& body = FreeSphere("Ball", glm::vec3(0.0f));
    // Capturing starts after the sphere exists, so the count covers the four bad calls below. The
    // layer call has two bad arguments but logs one error.
    Engine::LogCapture log;
    body.Mass(-1.0f);
    EXPECT_FLOAT_EQ(body.Mass(), 1.0f);
    body.Velocity(glm::vec3(std::numeric_limits<float>::quiet_NaN()));
    auto& capsule = body.Owner().AddComponent<Engine::CapsuleCollider>();
    // Directions run from 0 to 2. A refused value leaves the earlier one in place, here 1.
    capsule.Direction(3);
    EXPECT_EQ(capsule.Direction(), 1);
    World().IgnoreLayerCollision(-1, 40);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4u);
    // A NaN velocity that slipped through would spread into the position as soon as the body is
    // stepped.
    Frames(2);
    EXPECT_FALSE(std::isnan(body.Position().x));
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    Ground();
    SceneObject& ball = Object("Ball", glm::vec3(0, 0.6f, 0));
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    Frames(200);  // settled for well over the two seconds it takes
    EXPECT_TRUE(body.IsSleeping());
    body.AddForce(glm::vec3(0, 3.0f, 0), ForceMode::VelocityChange);
    // The push itself must wake the body, before the next step runs. A body left asleep would not
    // be moved by it.
    EXPECT_FALSE(body.IsSleeping());
    Frames(5);
    EXPECT_GT(ball.GetTransform().Position().y, 0.6f);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    const float height = ball.GetTransform().Position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, height);  // asleep in mid-air
    body.WakeUp();
    Frames(5);
    // The ball was still rising at about 2 units per second when put to sleep. Being lower after
    // five steps shows that sleeping dropped that speed instead of saving it for the wake-up.
    EXPECT_LT(ball.GetTransform().Position().y, height);
    // A threshold of 0 turns falling asleep off. Six seconds is longer than the first rest needed,
    // so the body would be asleep by now otherwise.
    body.SleepThreshold(0.0f);
    Frames(300);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, DestroyedBodiesAndCollidersLeaveTheWorld) {
    Ground();
    SceneObject& ball = Object("Ball", glm::vec3(0, 0.5f, 0));
    Engine::SphereCollider& sphere = Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball);
    SceneObject& other = Object("Other", glm::vec3(5.0f, 0.5f, 0));
    Sphere(other, 0.5f);
    Body(other);
    Frames(5);
    EXPECT_EQ(World().BodyCount(), 2u);
    // The third collider is the ground, which has no body.
    EXPECT_EQ(World().ColliderCount(), 3u);
    // Without its collider the body still falls, through everything.
    Engine::Destroy(sphere);
    Frames(50);
    EXPECT_EQ(World().ColliderCount(), 2u);
    EXPECT_LT(body.Position().y, -1.0f);
    // Destroying the object takes its body and its collider out together. What remains is the
    // ball's body without a shape and the ground's collider without a body.
    Engine::Destroy(other);
    Frames(1);
    EXPECT_EQ(World().BodyCount(), 1u);
    EXPECT_EQ(World().ColliderCount(), 1u);
}

TEST_F(RigidbodyTest, ColliderChangesRebuildTheBodyInPlace) {
    Ground();
    SceneObject& crate = Object("Crate", glm::vec3(0, 0.5f, 0));
    Engine::BoxCollider& box = Box(crate, glm::vec3(1.0f));
    Rigidbody& body = Body(crate);
    Frames(50);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    // The change goes through the collider alone. The body has to pick up the new shape where it
    // stands, half a unit deep in the floor, and be pushed out until its centre is at half the new
    // height.
    box.Size(glm::vec3(2.0f));
    Frames(50);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.03f);  // pushed up out of the floor
    crate.GetTransform().LocalScale(glm::vec3(0.5f));
    Frames(50);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);  // the scale counts too
    box.IsTrigger(true);                                          // a trigger holds nothing up
    // A trigger still belongs to its body although it no longer collides, so the link must survive
    // the switch.
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    Frames(50);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

TEST_F(RigidbodyTest, ConstraintsPauseWhileABodyIsAwayAndAreForgottenWithIt) {
    Rigidbody& anchor = FreeSphere("Anchor", glm::vec3(0.0f), 0.25f);
    anchor.IsKinematic(true);
    Rigidbody& bob = FreeSphere("Bob", glm::vec3(1.0f, 0, 0), 0.25f);
    bob.UseGravity(true);
    // The joint pins the anchor's centre to the point one unit along -x in the bob's own space,
    // which is where the anchor lies at the start. That fixes the rope length at 1.
    btPoint2PointConstraint rope(*anchor.NativeBody(), *bob.NativeBody(), btVector3(0, 0, 0),
                                 btVector3(-1.0f, 0, 0));
    World().AddConstraint(rope, anchor, &bob);
    Frames(50);
    EXPECT_NEAR(glm::length(bob.Position()), 1.0f, 0.02f);  // swinging on the rope
    anchor.Owner().SetActive(false);
    Frames(100);
    // Swinging down from one unit up gives at most about 4.4 units per second. Even aimed straight
    // up, that gains under 9 in two seconds against a drop of nearly 20.
    EXPECT_LT(bob.Position().y, -5.0f);  // free fall, whatever the swing was doing
    // Puts the bob back at rope's length and at rest before the anchor returns, so the resumed
    // joint does not have to haul it in from far below.
    bob.Position(glm::vec3(0, -1.0f, 0));
    bob.Velocity(glm::vec3(0.0f));
    anchor.Owner().SetActive(true);
    Frames(50);
    EXPECT_NEAR(glm::length(bob.Position()), 1.0f, 0.02f);  // held again
    // Unlike deactivation, destruction is final: the world must drop its reference to the rope,
    // which is a local of this test, and let the bob fall for good.
    Engine::Destroy(anchor.Owner());
    Frames(100);
    EXPECT_LT(bob.Position().y, -5.0f);
    World().RemoveConstraint(rope);  // already forgotten: nothing to do
}

// --- Determinism --------------------------------------------------------------------------

// A pile of boxes and capsules with a jointed chain, tumbling onto the ground; returns the bits
// of every pose after `steps` steps.
std::vector<uint32_t> RunPile(int steps) {
    Engine::ApplicationSettings settings;
    settings.clock = std::make_unique<Engine::ManualClock>(0.02);
    Engine::Application app(std::move(settings));
    Engine::PhysicsWorld& world = app.GetSystem<Engine::PhysicsWorld>();
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().Position(glm::vec3(0, -0.5f, 0));
    ground.AddComponent<Engine::BoxCollider>().Size(glm::vec3(20.0f, 1.0f, 20.0f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        SceneObject& piece = SceneObject::Create("Piece" + std::to_string(i));
        const float f = static_cast<float>(i);
        // Stacks the pieces 0.7 apart, from y = 1 up to 8.7, with sideways offsets of up to 0.3 so
        // that the pile topples instead of standing.
        piece.GetTransform().Position(
            glm::vec3(0.3f * std::sin(f), 1.0f + 0.7f * f, 0.3f * std::cos(1.7f * f)));
        piece.GetTransform().EulerAngles(glm::vec3(17.0f * f, 31.0f * f, 7.0f * f));
        if (i % 2 == 0) {
            piece.AddComponent<Engine::BoxCollider>().Size(glm::vec3(0.6f, 0.4f, 0.5f));
        } else {
            auto& capsule = piece.AddComponent<Engine::CapsuleCollider>();
            capsule.Radius(0.15f);
            capsule.Height(0.8f);
            // Capsules have odd numbers, and i % 3 then runs 1, 0, 2, 1, 0, 2, so every axis is
            // used twice.
            capsule.Direction(i % 3);
        }
        bodies.push_back(&piece.AddComponent<Rigidbody>());
        bodies.back()->Mass(1.0f + 0.1f * f);
    }
    std::vector<std::unique_ptr<btPoint2PointConstraint>> joints;
    // Joins pieces 0 to 3 with three joints. The two anchors are 0.35 from their centres, which
    // together match the 0.7 spacing; the pieces are turned, so the solver has to pull the ends
    // together.
    for (size_t i = 1; i < 4; ++i) {
        joints.push_back(std::make_unique<btPoint2PointConstraint>(
            *bodies[i - 1]->NativeBody(), *bodies[i]->NativeBody(), btVector3(0, 0.35f, 0),
            btVector3(0, -0.35f, 0)));
        world.AddConstraint(*joints.back(), *bodies[i - 1], bodies[i]);
    }
    bodies[5]->AddExplosionForce(30.0f, glm::vec3(0, 3.0f, 0), 5.0f, 1.0f, ForceMode::Impulse);
    app.RunFrames(steps);
    std::vector<uint32_t> bits;
    for (const Rigidbody* body : bodies) {
        const glm::vec3 p = body->Position();
        const glm::quat q = body->Rotation();
        const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        for (float value : values) {
            uint32_t word = 0;
            // Copies the bits rather than comparing floats, so even 0 and -0 would count as
            // different. Twelve pieces with seven values each give 84 words.
            std::memcpy(&word, &value, sizeof(word));
            bits.push_back(word);
        }
    }
    // The world refers to joints that this function owns. They are destroyed before the
    // application on return, so they have to be taken out of the world first.
    for (auto& joint : joints) {
        world.RemoveConstraint(*joint);
    }
    return bits;
}

TEST(PhysicsDeterminismTest, SameSceneSteppedTwiceGivesBitIdenticalPoses) {
    const std::vector<uint32_t> first = RunPile(300);
    const std::vector<uint32_t> second = RunPile(300);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first, second);
    // The pile really moved and settled somewhere else than it started.
    EXPECT_NE(first, RunPile(1));
}

}  // namespace

TEST_F(RigidbodyTest, AFullWorldLeavesTheNextBodyOutWithAnErrorUntilThereIsRoom) {
    Ground();
    std::vector<SceneObject*> crates;
    // Starts at 1 because the ground already takes one place; the crates fill the rest exactly.
    // They have no rigidbody, and standing 2 apart at z = 5 they stay clear of the spheres dropped
    // below.
    for (unsigned int i = 1; i < Engine::PhysicsWorld::MaximumObjects; ++i) {
        SceneObject& crate = Object("Crate", glm::vec3(static_cast<float>(i) * 2.0f, 0.5f, 5.0f));
        Box(crate, glm::vec3(1.0f));
        crates.push_back(&crate);
    }
    Frames(1);
    Engine::LogCapture log;
    SceneObject& ball = Object("Ball", glm::vec3(0, 5.0f, 0));
    Sphere(ball, 0.5f);
    Body(ball);
    Frames(10);
    // One error after ten frames means that the refusal is reported once, not again in every step.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Left out of the simulation, it does not fall.
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 5.0f);
    // Frees a single place. The stone takes it, so it falls and the error count stays at 1.
    Engine::Destroy(*crates.back());
    Frames(1);
    SceneObject& stone = Object("Stone", glm::vec3(-3.0f, 5.0f, 0));
    Sphere(stone, 0.5f);
    Body(stone);
    Frames(10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_LT(stone.GetTransform().Position().y, 5.0f);
}
