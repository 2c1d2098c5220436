/*
 * Pins the numeric results of the MathUtil helpers for interpolation, wrapping, angles, vectors,
 * damping and noise. Simple functions are compared with worked values, mostly in tables. Damping
 * and noise are also checked by properties that must hold at each step or sample, such as no
 * overshoot and a bounded range. Damping keeps its state in a velocity variable that the caller
 * passes back in on each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/math/MathUtil.h"

namespace {

using Engine::MathUtil;

TEST(MathUtil, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(MathUtil::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(MathUtil::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(MathUtil::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(MathUtil::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(MathUtil::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(MathUtil::Clamp(-4, 0, 3), 0);
    EXPECT_EQ(MathUtil::Clamp(9, 0, 3), 3);
    EXPECT_FLOAT_EQ(MathUtil::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A reversed interval works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(MathUtil::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(MathUtil::InverseLerp(10.0f, 20.0f, 99.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // empty interval
    EXPECT_FLOAT_EQ(MathUtil::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is t² × (3 - 2t): 0.0625 × 2.5 = 0.15625 of the way from 0 to 10.
    EXPECT_FLOAT_EQ(MathUtil::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(MathUtil::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathUtil, RemapClampedAndUnclamped) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, clamped, unclamped;
    };
    // A reversed input range keeps its direction: 12 in 10..0 is (12 - 10) / (0 - 10) = -0.2,
    // clamped to 0. The last row has an empty input range and gives outMin instead of dividing by
    // zero.
    const std::vector<Case> cases = {
        {5, 0, 10, 0, 100, 50, 50}, {15, 0, 10, 0, 100, 100, 150}, {-5, 0, 10, 0, 100, 0, -50},
        {5, 0, 10, 100, 0, 50, 50}, {2, 0, 10, 100, 0, 80, 80},    {12, 10, 0, 0, 1, 0, -0.2f},
        {3, 3, 3, 7, 9, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtil::Remap(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.clamped)
            << c.value;
        EXPECT_FLOAT_EQ(MathUtil::RemapUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax),
                        c.unclamped)
            << c.value;
    }
}

TEST(MathUtil, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length: -0.5 wraps to 3.5 in 0..4 and folds back to 4 -
    // 3.5 = 0.5, while Repeat wraps it to 1.5. A length of 0 gives 0 for both.
    const std::vector<Case> cases = {
        {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f},
        {4.0f, 2, 0.0f, 0.0f}, {3.0f, 2, 1.0f, 1.0f}, {7.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtil::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(MathUtil::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    // Just below a multiple of the length the result stays below the length.
    EXPECT_LT(MathUtil::Repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(MathUtil, DeltaAngleWrapsToTheShortestWay) {
    struct Case {
        float current, target, delta;
    };
    // From -1000 to 1000 is 2000, or 200 after five full turns, so the short way is -160. Exactly
    // half a turn comes out as +180.
    const std::vector<Case> cases = {
        {0, 90, 90}, {0, 270, -90},       {350, 10, 20},  {10, 350, -20},     {0, 180, 180},
        {720, 0, 0}, {-1000, 1000, -160}, {0, -181, 179}, {45, 45 + 3600, 0},
    };
    for (const Case& c : cases) {
        const float delta = MathUtil::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.delta, 1e-3f) << c.current << " -> " << c.target;
        EXPECT_GE(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
    // The result is not wrapped: half of the 20 degrees from 350 gives 360, not 0.
    EXPECT_NEAR(MathUtil::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step longer than the remaining 20 degrees returns the target as given, 10 rather than 370.
    EXPECT_NEAR(MathUtil::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(MathUtil, MoveTowardsAndApproximately) {
    EXPECT_FLOAT_EQ(MathUtil::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MathUtil::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(MathUtil::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_TRUE(MathUtil::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at 1. Near
    // zero a small absolute tolerance has to take over, as the last check shows.
    EXPECT_TRUE(MathUtil::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(MathUtil::Approximately(0.0f, 1e-7f));
}

TEST(MathUtil, VectorMoveTowardsAndClampMagnitude) {
    const glm::vec3 moved = MathUtil::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f);
    EXPECT_EQ(moved, glm::vec3(0, 0, 4));
    // The target is about 0.87 away, less than the step of 4, so the result is exactly the target.
    EXPECT_EQ(MathUtil::MoveTowards(glm::vec3(1), glm::vec3(1.5f), 4.0f), glm::vec3(1.5f));
    // The distance is 5, so a step of 2.5 covers half of each component.
    EXPECT_EQ(MathUtil::MoveTowards(glm::vec2(0), glm::vec2(3, 4), 2.5f), glm::vec2(1.5f, 2.0f));
    EXPECT_EQ(MathUtil::ClampMagnitude(glm::vec3(3, 0, 4), 2.5f), glm::vec3(1.5f, 0, 2.0f));
    EXPECT_EQ(MathUtil::ClampMagnitude(glm::vec3(3, 0, 4), 10.0f), glm::vec3(3, 0, 4));
    // A zero vector has no direction to scale and must not turn into NaN.
    EXPECT_EQ(MathUtil::ClampMagnitude(glm::vec2(0), 0.0f), glm::vec2(0));
}

struct DampCase {
    float smoothTime;
    float deltaTime;
    float maxSpeed;
    friend void PrintTo(const DampCase& c, std::ostream* out) {
        *out << "smoothTime=" << c.smoothTime << " "
             << "deltaTime=" << c.deltaTime << " "
             << "maxSpeed=" << c.maxSpeed;
    }
};

class SmoothDampTest : public testing::TestWithParam<DampCase> {};

// Simulates 20 seconds for one number and then for a vector. At 2 units per second the slowest
// case needs at least 6.5 s for the vector's distance of 13, which leaves ample time to settle.
TEST_P(SmoothDampTest, ConvergesWithoutOvershoot) {
    const DampCase c = GetParam();
    float current = 0.0f;
    // SmoothDamp updates this in place, so it has to carry over from one step to the next.
    float velocity = 0.0f;
    float previous = current;
    const int steps = static_cast<int>(std::ceil(20.0f / c.deltaTime));
    for (int i = 0; i < steps; ++i) {
        current =
            MathUtil::SmoothDamp(current, 10.0f, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        ASSERT_LE(current, 10.0f);
        ASSERT_GE(current, previous);  // monotonic approach
        // The factor leaves room for rounding. With an infinite maxSpeed the bound is infinite
        // too, so only the last case really tests it.
        ASSERT_LE(current - previous, c.maxSpeed * c.deltaTime * 1.0001f);
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);

    glm::vec3 position(0.0f);
    glm::vec3 speed(0.0f);
    const glm::vec3 target(3.0f, -4.0f, 12.0f);
    float lastDistance = glm::length(target);
    for (int i = 0; i < steps; ++i) {
        position =
            MathUtil::SmoothDamp(position, target, speed, c.smoothTime, c.maxSpeed, c.deltaTime);
        const float distance = glm::length(target - position);
        ASSERT_LE(distance, lastDistance + 1e-5f);
        // Still on the near side of the target along the path.
        ASSERT_GE(glm::dot(target - position, target), -1e-4f);
        lastDistance = distance;
    }
    EXPECT_LT(lastDistance, 1e-3f);
}

// The second and third cases take steps longer than the smoothing time, where a simple integration
// would be most likely to jump past the target.
INSTANTIATE_TEST_SUITE_P(Steps, SmoothDampTest,
                         testing::Values(DampCase{0.3f, 1.0f / 60.0f, MathUtil::Infinity},
                                         DampCase{0.3f, 0.5f, MathUtil::Infinity},
                                         DampCase{0.05f, 0.1f, MathUtil::Infinity},
                                         DampCase{1.0f, 0.02f, 2.0f}));

TEST(MathUtil, SmoothDampStandsStillWithoutTimeAndDampsAnglesTheShortWay) {
    float velocity = 1.0f;
    // A zero time step must leave both the value and the stored velocity exactly as they were.
    EXPECT_EQ(MathUtil::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, MathUtil::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 1.0f);

    float angle = 350.0f;
    float angularVelocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const float next =
            MathUtil::SmoothDampAngle(angle, 10.0f, angularVelocity, 0.2f, 1000.0f, 1.0f / 60.0f);
        ASSERT_GE(next, angle);  // forwards through 360, never back through 180
        angle = next;
    }
    // The angle settles near 370, so it is compared through DeltaAngle instead of directly with
    // 10.
    EXPECT_NEAR(MathUtil::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(MathUtil, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Golden values: a change of permutation or gradients would change every noise field.
    EXPECT_NEAR(MathUtil::PerlinNoise(0.3f, 0.7f), 0.62119776f, 1e-5f);
    EXPECT_NEAR(MathUtil::PerlinNoise(12.25f, -3.5f), 0.536621094f, 1e-5f);
    // Gradient noise is zero at whole-number coordinates, which maps to the middle of the 0..1
    // range.
    EXPECT_FLOAT_EQ(MathUtil::PerlinNoise(3.0f, 7.0f), 0.5f);

    float minimum = 1.0f;
    float maximum = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = static_cast<float>(i) * 0.137f - 10.0f;
            const float y = static_cast<float>(j) * 0.091f + 5.0f;
            const float value = MathUtil::PerlinNoise(x, y);
            ASSERT_EQ(value, MathUtil::PerlinNoise(x, y));
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            // A shift of 0.001 may change the value by at most 0.01, which rules out jumps, also
            // where a sample lies near a cell border.
            ASSERT_NEAR(value, MathUtil::PerlinNoise(x + 0.001f, y), 0.01f);
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
        }
    }
    // A constant 0.5 would pass the range checks above, so the samples must also spread towards
    // both ends.
    EXPECT_LT(minimum, 0.25f);
    EXPECT_GT(maximum, 0.75f);
    // Far-away and non-finite coordinates stay defined.
    const float far = MathUtil::PerlinNoise(1e30f, -1e30f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
    // NaN input yields the neutral middle value instead of spreading NaN.
    EXPECT_EQ(MathUtil::PerlinNoise(NAN, 1.0f), 0.5f);
}

}  // namespace
