/*
 * Checks camera shakes from authored settings to the view matrix. Playing a shake gives it a start
 * time and a random seed, and the manager's running list then feeds its matrix into an override of
 * the camera's view. Finished shakes leave that list when a frame runs, and the override goes with
 * the last of them. The tests step the clock to exact points of the one-second fades, or recompute
 * the noise and matrices by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "tests/zandortools/CameraManager/CameraManagerTestSupport.h"
#include "zandortools/CameraManager/Shake.h"

namespace {

using CameraManagerTesting::CameraManagerTest;
using CameraManagerTesting::D;
using CameraManagerTesting::Near;
using ZandorTools::CameraManager::Shake;
using Smooth = Shake::SmoothTypes;
using NoiseKind = Shake::NoiseTypes;

constexpr double kHalfSine = 0.70710678;  // sin(π/4): the progress half-way through a fade

// How much of its move extent the shake applies now (0..1).
double Strength(const Shake& shake) {
    // Divides by the x extent, so a shake measured this way needs a nonzero moveExtent.x; the
    // shared move vector has 0.5 there.
    return D(shake.ShapedExtent(shake.moveExtent).x / shake.moveExtent.x);
}

class ShakeTest : public CameraManagerTest {
protected:
    // Game time as the float that shakes store in startTime, so the two can be compared directly.
    float Now() const { return static_cast<float>(Engine::Time::GameTime()); }
    const glm::vec3 move{0.5f, 0.25f, 0.1f};
};

TEST_F(ShakeTest, ALoopingEaseInOutShakeFadesInStaysFullAndFadesOutWhenStopped) {
    // No duration is passed, which makes the shake loop; its duration of 1 s then serves as the
    // length of the fade.
    auto shake = manager.ShakePlay(Smooth::EaseInOut, NoiseKind::Sin, move, glm::vec3(0.0f), 3.0f);
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->loop);
    EXPECT_EQ(shake->smooth, Smooth::EaseIn);  // only the fade-in is kept
    EXPECT_FLOAT_EQ(shake->duration, 1.0f);
    EXPECT_NEAR(Strength(*shake), 0.0, 1e-6);

    // Half of the one-second fade-in gives sin(π/4), about 0.707, and the full second gives
    // sin(π/2) = 1.
    app.RunFor(0.5);
    EXPECT_NEAR(Strength(*shake), kHalfSine, 1e-3);
    app.RunFor(0.5);
    EXPECT_NEAR(Strength(*shake), 1.0, 1e-6);
    // Far past the duration of 1 s, yet a looping shake holds full strength and stays in the list.
    app.RunFor(5.0);
    EXPECT_NEAR(Strength(*shake), 1.0, 1e-6);
    EXPECT_FALSE(shake->IsDone());
    EXPECT_EQ(CameraManager::Shakes().size(), 1U);
    EXPECT_TRUE(camera.HasWorldToCameraOverride());

    // A gentle stop turns the endless shake into a one-shot that fades out over a second from now.
    shake->Stop(false);
    EXPECT_FALSE(shake->loop);
    EXPECT_EQ(shake->smooth, Smooth::EaseOut);
    EXPECT_NEAR(Strength(*shake), 1.0, 1e-6);  // no jump when the fade-out starts
    app.RunFor(0.5);
    // Half-way through the fade-out the strength is 1 - 0.707, about 0.293.
    EXPECT_NEAR(Strength(*shake), 1.0 - kHalfSine, 1e-3);
    EXPECT_EQ(CameraManager::Shakes().size(), 1U);
    // The fade-out is now 1.02 s old, just past its end, so the manager has dropped the shake and
    // released the view override.
    app.RunFor(0.52);
    EXPECT_TRUE(shake->IsDone());
    EXPECT_TRUE(CameraManager::Shakes().empty());
    EXPECT_FALSE(camera.HasWorldToCameraOverride());
}

TEST_F(ShakeTest, AnImmediateStopRemovesTheShakeOnTheNextFrame) {
    auto shake =
        manager.ShakePlay(Smooth::Constant, NoiseKind::Perlin, move, {2.0f, 0.0f, 0.0f}, 5.0f);
    app.RunFor(2.0);
    ASSERT_TRUE(camera.HasWorldToCameraOverride());
    shake->Stop(true);
    EXPECT_TRUE(shake->IsDone());
    // Stopping marks the shake as done, but the entry remains until the manager's next frame
    // clears the list.
    EXPECT_EQ(CameraManager::Shakes().size(), 1U);
    app.Frame();
    EXPECT_TRUE(CameraManager::Shakes().empty());
    EXPECT_FALSE(camera.HasWorldToCameraOverride());
}

TEST_F(ShakeTest, AShortOneShotCannotBeStoppedButALongOneCan) {
    auto brief = manager.ShakePlay(Smooth::EaseOut, NoiseKind::Sin, move, {}, 4.0f, 0.8f);
    EXPECT_FALSE(brief->loop);
    // Even an immediate stop is ignored for this 0.8 s one-shot, which plays to its own end.
    brief->Stop(true);
    EXPECT_FALSE(brief->IsDone());
    EXPECT_FLOAT_EQ(brief->duration, 0.8f);

    auto longer = manager.ShakePlay(Smooth::Constant, NoiseKind::Sin, move, {}, 4.0f, 3.0f);
    // The 3 s shake is cut down to a one-second fade-out that starts now.
    longer->Stop(false);
    EXPECT_FLOAT_EQ(longer->duration, 1.0f);
    EXPECT_EQ(longer->smooth, Smooth::EaseOut);

    // Both shakes started at the same moment: at 0.75 s both run, at 0.85 s the 0.8 s one is gone,
    // and at 1.05 s the shortened one has ended too.
    app.RunFor(0.75);
    EXPECT_EQ(CameraManager::Shakes().size(), 2U);
    app.RunFor(0.1);  // the brief one has run out
    EXPECT_EQ(CameraManager::Shakes().size(), 1U);
    EXPECT_EQ(CameraManager::Shakes().front(), longer);
    app.RunFor(0.2);
    EXPECT_TRUE(CameraManager::Shakes().empty());
}

TEST_F(ShakeTest, ComputeMatrixFollowsTheNoiseFormulas) {
    app.RunFor(0.3);
    Shake sine = Shake::Create(Smooth::Constant, NoiseKind::Sin, {0.5f, 0.0f, 0.0f},
                               {0.0f, 0.0f, 10.0f}, 2.0f, 5.0f);
    // A different seed on each axis makes the test fail if an axis reads the wrong one: x uses 1
    // and z uses 3.
    sine.seed = {1.0f, 2.0f, 3.0f};
    sine.startTime = Now();
    const float now = Now();
    // Each sine axis is extent * sin(speed * (time + seed)). The translation stands on the left,
    // so the rotation applies first and does not turn the offset.
    const glm::mat4 expected =
        glm::translate(glm::mat4(1.0f), {0.5f * std::sin(2.0f * (now + 1.0f)), 0.0f, 0.0f}) *
        glm::mat4_cast(
            Engine::Rotation::FromEuler({0.0f, 0.0f, 10.0f * std::sin(2.0f * (now + 3.0f))}));
    const glm::mat4 actual = sine.ComputeMatrix();
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(Near(glm::vec3(actual[column]), glm::vec3(expected[column]), 1e-5f));
    }

    Shake perlin = sine;
    perlin.noise = NoiseKind::Perlin;
    const float t = 2.0f * (now + 2.0f);
    const glm::vec3 noise = perlin.Noise({0.0f, 1.5f, 0.0f});
    // Perlin noise around 0.5 is centred and doubled, so a sample of 0.75 gives half of the 1.5
    // extent, 0.75. The y axis uses seed 2, hence the 2.0 added to the time above.
    EXPECT_NEAR(D(noise.y), D(2.0f * 1.5f * (Engine::MathUtil::PerlinNoise(t, t) - 0.5f)), 1e-6);

    Shake still = Shake::Create();
    EXPECT_EQ(still.ComputeMatrix(), glm::mat4(1.0f));
}

TEST_F(ShakeTest, RunningShakesCombineIntoTheViewOfTheManagersTransform) {
    rig.GetTransform().Position({1.0f, 2.0f, 3.0f});
    auto first =
        manager.ShakePlay(Smooth::Constant, NoiseKind::Sin, move, {3.0f, 0.0f, 0.0f}, 7.0f);
    auto second = manager.ShakePlay(Smooth::Constant, NoiseKind::Perlin, move, {}, 2.0f);
    app.Frame();
    // The later shake multiplies from the left. The clock has not moved since the frame, so both
    // matrices repeat the values the manager used.
    const glm::mat4 combined = second->ComputeMatrix() * first->ComputeMatrix();
    // The z flip turns the rig's local space into view space, and the shakes apply after it, in
    // view space.
    const glm::mat4 expected = combined *
                               glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                               rig.GetTransform().WorldToLocalMatrix();
    const glm::mat4 view = camera.WorldToCameraMatrix();
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(Near(glm::vec3(view[column]), glm::vec3(expected[column]), 1e-5f));
    }
    manager.ShakeStopAll(true);
    app.Frame();
    EXPECT_TRUE(CameraManager::Shakes().empty());
    EXPECT_FALSE(camera.HasWorldToCameraOverride());
}

TEST_F(ShakeTest, PlayingInitialisesACopyWithTheTimeAndASeededRandomSeed) {
    app.RunFor(0.5);
    Shake authored = Shake::Create(Smooth::EaseOut, NoiseKind::Sin, move, {}, 1.0f, 2.0f);
    authored.Name("Hit");
    // Fixing the generator's state lets the second Play below draw the same three numbers as the
    // first.
    Engine::Random::InitState(42);
    auto played = authored.Play();
    ASSERT_NE(played, nullptr);
    EXPECT_NE(played.get(), &authored);
    EXPECT_EQ(played->Name(), "Hit");
    EXPECT_FLOAT_EQ(played->startTime, Now());
    EXPECT_EQ(authored.seed, glm::vec3(0.0f));  // the asset itself is untouched
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(played->seed[axis], 0.0f);
        EXPECT_LE(played->seed[axis], Shake::SEED_RANGE);
    }
    Engine::Random::InitState(42);
    EXPECT_EQ(authored.Play()->seed, played->seed);
}

// Shakes() is static, so a list that outlived its application would leak into the next one. The
// test builds its own applications instead of using the fixture, and the first is destroyed at the
// end of the inner block.
TEST(ShakeListTest, TheRunningShakesBelongToOneApplication) {
    {
        Engine::Application app;
        auto& manager = Engine::SceneObject::Create("Main Camera")
                            .AddComponent<ZandorTools::CameraManager::CameraManager>();
        manager.ShakePlay(Smooth::Constant, NoiseKind::Sin, {1.0f, 0.0f, 0.0f}, {}, 1.0f);
        EXPECT_EQ(ZandorTools::CameraManager::CameraManager::Shakes().size(), 1U);
    }
    Engine::Application next;
    EXPECT_TRUE(ZandorTools::CameraManager::CameraManager::Shakes().empty());
}

}  // namespace
