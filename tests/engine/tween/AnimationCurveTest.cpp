/*
 * Tests a curve defined by keyframes and evaluated by cubic Hermite interpolation between
 * neighbouring keys. Curves come from the factory functions or from explicit key lists, and are
 * then sampled at chosen times against values worked out by hand. The cases also fix the edge
 * rules: what happens outside the key range, with no key or one, with infinite tangents, and with
 * two keys at one time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

struct Sample {
    float time;
    float value;
};

// A failure names the sample time, since the line number alone would not tell which entry of the
// list was wrong.
void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at t = " << s.time;
    }
}

TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
    // The slope is (20 - 10) / (3 - 1) = 5, so t = 1.5 gives 10 + 0.5 * 5 = 12.5.
    ExpectSamples(AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f), {{-5.0f, 10.0f},
                                                                     {1.0f, 10.0f},
                                                                     {1.5f, 12.5f},
                                                                     {2.0f, 15.0f},
                                                                     {2.9f, 19.5f},
                                                                     {3.0f, 20.0f},
                                                                     {100.0f, 20.0f}});
}

TEST(AnimationCurve, EaseInOutIsSmoothStepWithFlatEnds) {
    // The curve parameter is s = t / 2. At t = 0.5, s is 0.25 and 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    // 3s² − 2s³ scaled by 4.
    ExpectSamples(curve, {{0.0f, 0.0f},
                          {0.5f, 4.0f * 0.15625f},
                          {1.0f, 2.0f},
                          {1.5f, 4.0f * 0.84375f},
                          {2.0f, 4.0f}});
    // Flat at both ends: tiny steps change the value only to second order.
    EXPECT_LT(curve.Evaluate(0.001f), 1e-5f);
    // One thousandth before the end, s is 0.0005 short of 1, and the value falls short by about 4
    // * 3 * 0.0005² = 0.000003. A straight line would be 0.002 short.
    EXPECT_GT(curve.Evaluate(1.999f), 4.0f - 1e-5f);
}

TEST(AnimationCurve, ConstantEmptyAndSingleKey) {
    ExpectSamples(AnimationCurve::Constant(0.0f, 1.0f, 7.5f),
                  {{-1.0f, 7.5f}, {0.3f, 7.5f}, {9.0f, 7.5f}});
    const AnimationCurve empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    // The slopes of 5 must have no effect: with one key there is no segment, and the curve does
    // not extrapolate.
    const AnimationCurve single({Keyframe(2.0f, -3.0f, 5.0f, 5.0f)});
    ExpectSamples(single, {{0.0f, -3.0f}, {2.0f, -3.0f}, {4.0f, -3.0f}});
    // Comparisons with NaN are false, so a search by time finds no proper place for it; the result
    // must still be the key's value.
    EXPECT_EQ(single.Evaluate(std::numeric_limits<float>::quiet_NaN()), -3.0f);
}

TEST(AnimationCurve, HermiteUsesTangentsAsSlopes) {
    // One segment over [0, 2] from 0 to 0 with slope 1 out and slope −1 in: a hump. With
    // m = slope × span, at s = 0.5: h10·m0 + h11·m1 = 0.125·2 + (−0.125)·(−2) = 0.5.
    const AnimationCurve hump(
        {Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, -1.0f, 0.0f)});
    EXPECT_NEAR(hump.Evaluate(1.0f), 0.5f, 1e-6f);
    // The slope at the start is the out tangent.
    EXPECT_NEAR((hump.Evaluate(1e-3f) - hump.Evaluate(0.0f)) / 1e-3f, 1.0f, 1e-2f);
    // Three keys: each segment uses its own neighbours.
    const AnimationCurve three({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
    // With equal tangents at both ends the tangent terms cancel at mid-segment, which leaves the
    // mean of the two key values, 0.5.
    ExpectSamples(three, {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}});
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the Hermite formula, an infinite slope gives infinity times zero, which is NaN, at
    // the start of the segment. The segment holds its left value instead and jumps at the next
    // key.
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
    ExpectSamples(stepped, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}});
}

TEST(AnimationCurve, KeysAreSortedAndEditable) {
    // The keys are passed in reverse order of time on purpose.
    AnimationCurve curve({Keyframe(1.0f, 10.0f), Keyframe(0.0f, 0.0f)});
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.StartTime(), 0.0f);
    EXPECT_EQ(curve.EndTime(), 1.0f);
    // AddKey returns the index at which the key lands after sorting: 1 here, between times 0 and
    // 1, and 3 for the key at time 2 below.
    EXPECT_EQ(curve.AddKey(0.5f, 100.0f), 1u);
    EXPECT_EQ(curve.Evaluate(0.5f), 100.0f);
    EXPECT_EQ(curve.AddKey(2.0f, -1.0f), 3u);
    EXPECT_EQ(curve.Evaluate(5.0f), -1.0f);
    // Removes the key at 0.5 with value 100, so the curve is back to halfway between 0 and 10 at
    // that time.
    curve.RemoveKey(1);
    curve.RemoveKey(99);  // ignored
    EXPECT_EQ(curve.Length(), 3u);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, EqualTimesMakeAJumpWhereTheLaterKeyWins) {
    // The two keys at time 1 enclose a segment of zero length, which must not be picked for
    // evaluation because its span would be a divisor of zero.
    const AnimationCurve jump({Keyframe(0, 0), Keyframe(1, 1), Keyframe(1, 3), Keyframe(2, 3)});
    EXPECT_NEAR(jump.Evaluate(0.999f), 1.0f, 1e-2f);
    EXPECT_EQ(jump.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 3.0f);
}

}  // namespace
