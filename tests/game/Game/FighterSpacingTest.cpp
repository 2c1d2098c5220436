#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/Game/FighterSpacing.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using Game::FighterSpacing;
using PhysicsTesting::PhysicsTest;

constexpr int kLayerA = 8;
constexpr int kLayerB = 9;
constexpr float kRadius = 0.15f;

// Two fighters' bodies of one ball each, on layers that do not collide (what the simulation's
// contacts would do is not what is under test), free of gravity and drag.
class FighterSpacingTest : public PhysicsTest {
protected:
    FighterSpacingTest() { World().IgnoreLayerCollision(kLayerA, kLayerB, true); }

    Engine::Rigidbody& Ball(FighterSpacing::Balls& balls, int layer, glm::vec3 position,
                            float mass) {
        Engine::Rigidbody& body = FreeSphere(layer == kLayerA ? "A" : "B", position, kRadius, mass);
        body.Owner().Layer(layer);
        balls[0].body = body;
        balls[0].radius = kRadius;
        return body;
    }

    FighterSpacing::Balls a{};
    FighterSpacing::Balls b{};
};

float Gap(const Engine::Rigidbody& one, const Engine::Rigidbody& other) {
    return glm::length(other.WorldCenterOfMass() - one.WorldCenterOfMass()) - 2.0f * kRadius;
}

// A body flung at 30 m/s covers 0.6 m in a step: without the spacing it would end the step on
// the far side of the other. With it both end the step touching, the momentum kept.
TEST_F(FighterSpacingTest, ABodyFlungAtTheOtherEndsTheStepTouchingItWithTheMomentumKept) {
    Engine::Rigidbody& one = Ball(a, kLayerA, {0.0f, 1.0f, 0.0f}, 10.0f);
    Engine::Rigidbody& other = Ball(b, kLayerB, {0.0f, 1.0f, 0.5f}, 30.0f);
    Frames(1);
    one.Velocity({0.0f, 0.0f, 30.0f});
    const glm::vec3 momentum = 10.0f * one.Velocity() + 30.0f * other.Velocity();
    FighterSpacing::Separate(a, b, kStep);
    Frames(1);
    EXPECT_GE(Gap(one, other), -1e-3f);
    EXPECT_LE(Gap(one, other), FighterSpacing::Margin + 1e-3f);
    const glm::vec3 after = 10.0f * one.Velocity() + 30.0f * other.Velocity();
    EXPECT_NEAR(after.z, momentum.z, 1e-3f);
    // The light body gives up three times the speed the heavy one takes on.
    EXPECT_NEAR(30.0f - one.Velocity().z, 3.0f * other.Velocity().z, 1e-3f);
}

TEST_F(FighterSpacingTest, BodiesThatStayApartWithinTheStepAreLeftAlone) {
    Engine::Rigidbody& one = Ball(a, kLayerA, {0.0f, 1.0f, 0.0f}, 10.0f);
    Engine::Rigidbody& other = Ball(b, kLayerB, {0.0f, 1.0f, 1.0f}, 10.0f);
    Frames(1);
    one.Velocity({0.0f, 0.0f, 5.0f});  // 0.1 m of the 0.7 m gap in a step
    FighterSpacing::Separate(a, b, kStep);
    EXPECT_FLOAT_EQ(one.Velocity().z, 5.0f);
    EXPECT_FLOAT_EQ(other.Velocity().z, 0.0f);
}

// A kinematic body (a ragdoll following its pose) cannot be pushed: the other takes it all.
TEST_F(FighterSpacingTest, AKinematicBodyIsNotMovedTheOtherGivesWay) {
    Engine::Rigidbody& one = Ball(a, kLayerA, {0.0f, 1.0f, 0.0f}, 10.0f);
    Engine::Rigidbody& wall = Ball(b, kLayerB, {0.0f, 1.0f, 0.5f}, 10.0f);
    wall.IsKinematic(true);
    Frames(1);
    one.Velocity({0.0f, 0.0f, 30.0f});
    FighterSpacing::Separate(a, b, kStep);
    Frames(1);
    EXPECT_NEAR(wall.Position().z, 0.5f, 1e-5f);
    EXPECT_GE(Gap(one, wall), -1e-3f);
}

// Overlapping balls are moved apart until they just touch, each by the share its mass gives.
TEST_F(FighterSpacingTest, OverlappingBodiesArePushedApartUntilTheyTouch) {
    Engine::Rigidbody& one = Ball(a, kLayerA, {0.0f, 1.0f, 0.0f}, 10.0f);
    Engine::Rigidbody& other = Ball(b, kLayerB, {0.0f, 1.0f, 0.1f}, 30.0f);
    Frames(1);
    FighterSpacing::PushApart(a, b);
    EXPECT_NEAR(Gap(one, other), 0.0f, 1e-4f);
    // 0.2 m of overlap: the light body moves 0.15 m back, the heavy one 0.05 m on.
    EXPECT_NEAR(one.Position().z, -0.15f, 1e-4f);
    EXPECT_NEAR(other.Position().z, 0.15f, 1e-4f);
}

}  // namespace
