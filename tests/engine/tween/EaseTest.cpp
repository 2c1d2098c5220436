/*
 * Tests the easing functions, which map progress from 0 to 1 onto an eased value, by running one
 * table of expected results through several checks. The table holds a row for each easing, in
 * enumerator order, with values at a quarter and at half progress. The first test ties the table
 * to the enumeration; the tests for endpoints, midpoints and range then loop over it. Symmetry and
 * the optional shape parameters are checked without the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::Easing;

// Values worked out by hand from each curve's closed form.
struct EaseCase {
    Ease ease;
    // Expected results at t = 0.25 and t = 0.5. The quarter point matters because many InOut
    // curves give 0.5 at the middle, whatever their shape.
    float at25;
    float at50;
    // False for the Back and Elastic rows, true for the rest.
    bool staysInRange;  // never leaves [0, 1]
};

constexpr float kPi = 3.14159265358979323846f;

// Rows must stay in enumerator order, and a new easing needs a row at its own position. As an
// example of the arithmetic, the Quad rows at t = 0.25 are 0.25² = 0.0625 for In, 1 - 0.75² =
// 0.4375 for Out and 2 * 0.25² = 0.125 for InOut.
const std::vector<EaseCase>& Cases() {
    static const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.25f, 0.5f, true},
        {Ease::InSine, 1.0f - std::cos(kPi / 8.0f), 1.0f - std::cos(kPi / 4.0f), true},
        {Ease::OutSine, std::sin(kPi / 8.0f), std::sin(kPi / 4.0f), true},
        {Ease::InOutSine, 0.5f * (1.0f - std::cos(kPi / 4.0f)), 0.5f, true},
        {Ease::InQuad, 0.0625f, 0.25f, true},
        {Ease::OutQuad, 0.4375f, 0.75f, true},
        {Ease::InOutQuad, 0.125f, 0.5f, true},
        {Ease::InCubic, 0.015625f, 0.125f, true},
        {Ease::OutCubic, 0.578125f, 0.875f, true},
        {Ease::InOutCubic, 0.0625f, 0.5f, true},
        {Ease::InQuart, 0.00390625f, 0.0625f, true},
        {Ease::OutQuart, 0.68359375f, 0.9375f, true},
        {Ease::InOutQuart, 0.03125f, 0.5f, true},
        {Ease::InQuint, 0.0009765625f, 0.03125f, true},
        {Ease::OutQuint, 0.7626953125f, 0.96875f, true},
        {Ease::InOutQuint, 0.015625f, 0.5f, true},
        {Ease::InExpo, std::exp2(-7.5f), 0.03125f, true},
        {Ease::OutExpo, 1.0f - std::exp2(-2.5f), 0.96875f, true},
        {Ease::InOutExpo, 0.015625f, 0.5f, true},
        {Ease::InCirc, 1.0f - std::sqrt(0.9375f), 1.0f - std::sqrt(0.75f), true},
        {Ease::OutCirc, std::sqrt(0.4375f), std::sqrt(0.75f), true},
        {Ease::InOutCirc, 0.5f * (1.0f - std::sqrt(0.75f)), 0.5f, true},
        // t²((s + 1)t − s) with s = 1.70158.
        {Ease::InBack, 0.0625f * (2.70158f * 0.25f - 1.70158f),
         0.25f * (2.70158f * 0.5f - 1.70158f), false},
        {Ease::OutBack, 1.0f + 0.5625f * (1.70158f - 2.70158f * 0.75f),
         1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f), false},
        // Back in-out with s × 1.525, first half at u = 2t = 0.5.
        {Ease::InOutBack, 0.5f * 0.25f * (3.5949095f * 0.5f - 2.5949095f), 0.5f, false},
        // 2^(10(t−1)) sin((t − 1 − p/4) 2π/p), period 0.3.
        {Ease::InElastic, -std::exp2(-7.5f) * std::sin((-0.75f - 0.075f) * 2.0f * kPi / 0.3f),
         -0.015625f, false},
        {Ease::OutElastic, std::exp2(-2.5f) * std::sin((0.25f - 0.075f) * 2.0f * kPi / 0.3f) + 1.0f,
         1.015625f, false},
        {Ease::InOutElastic,
         -0.5f * std::exp2(-5.0f) * std::sin((-0.5f - 0.1125f) * 2.0f * kPi / 0.45f), 0.5f, false},
        {Ease::InBounce,
         1.0f - (7.5625f * (0.75f - 2.25f / 2.75f) * (0.75f - 2.25f / 2.75f) + 0.9375f), 0.234375f,
         true},
        {Ease::OutBounce, 0.47265625f, 0.765625f, true},
        {Ease::InOutBounce, 0.5f * (1.0f - 0.765625f), 0.5f, true},
    };
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    return cases;
}

TEST(Easing, TableCoversEveryEase) {
    // Has to be an ASSERT: the loop below indexes the table up to Count and would run past the end
    // of a shorter one.
    ASSERT_EQ(Cases().size(), Easing::Count);
    for (size_t i = 0; i < Easing::Count; ++i) {
        EXPECT_EQ(static_cast<size_t>(Cases()[i].ease), i) << Easing::Name(Cases()[i].ease);
    }
}

TEST(Easing, EndpointsAreExact) {
    for (const EaseCase& c : Cases()) {
        // Exact comparison is intended, so that a finished animation lands on its end value. The
        // plain formula does not always give that: 2^(10(t - 1)) at t = 0 is 2^-10, about 0.00098,
        // and not 0.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << Easing::Name(c.ease);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << Easing::Name(c.ease);
        // Progress outside [0, 1] is clamped.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << Easing::Name(c.ease);
        EXPECT_EQ(Easing::Evaluate(c.ease, 3.0f), 1.0f) << Easing::Name(c.ease);
    }
}

TEST(Easing, KnownMidpoints) {
    for (const EaseCase& c : Cases()) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at25, 1e-5f) << Easing::Name(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at50, 1e-5f) << Easing::Name(c.ease);
    }
}

TEST(Easing, InIsTheMirrorOfOutAndInOutIsPointSymmetric) {
    // After Linear the enumeration runs in families of In, Out, InOut.
    for (size_t first = 1; first + 2 < Easing::Count; first += 3) {
        // With 31 easings the first members are 1, 4, 7 and so on up to 28, whose family ends at
        // 30, the last enumerator. A new easing outside this pattern would shift the families.
        const auto in = static_cast<Ease>(first);
        const auto out = static_cast<Ease>(first + 1);
        const auto inOut = static_cast<Ease>(first + 2);
        // Ten samples from 0.05 to 0.95. They stay clear of 0 and 1, which are tested exactly
        // elsewhere.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(in, t), 1.0f - Easing::Evaluate(out, 1.0f - t), 1e-5f)
                << Easing::Name(in) << " at " << t;
            // The point of symmetry is (0.5, 0.5), so the values at t and 1 - t add up to 1.
            EXPECT_NEAR(Easing::Evaluate(inOut, t), 1.0f - Easing::Evaluate(inOut, 1.0f - t), 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
    }
}

TEST(Easing, BoundedFamiliesStayInRangeAndOthersOvershoot) {
    for (const EaseCase& c : Cases()) {
        // Starting at 0 and 1 means that these two move only when a sample leaves the range.
        float low = 0.0f;
        float high = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Easing::Evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (c.staysInRange) {
            EXPECT_GE(low, -1e-6f) << Easing::Name(c.ease);
            EXPECT_LE(high, 1.0f + 1e-6f) << Easing::Name(c.ease);
        } else {
            // One side is enough, because the overshoot depends on the variant: InBack at 0.25 is
            // about -0.064, while OutBack at 0.5 is about 1.088.
            EXPECT_TRUE(low < -0.01f || high > 1.01f) << Easing::Name(c.ease);
        }
    }
}

// The optional arguments are overshoot, amplitude and period, in that order. For InBack at 0.5 the
// formula is 0.25 * ((s + 1) * 0.5 - s): 0.125 with s = 0, and -0.25 with s = 3.
TEST(Easing, ParametersShapeBackAndElastic) {
    // No overshoot turns Back into a cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f, 1.0f, 0.0f), 0.125f, 1e-6f);
    // A larger overshoot dips further below 0.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.5f, 3.0f, 1.0f, 0.0f),
              Easing::Evaluate(Ease::InBack, 0.5f));
    // A longer period means fewer wiggles: OutElastic with period 1 has not come back below 1
    // by t = 0.3, while the default has.
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.3f, 0.0f, 1.0f, 1.0f), 0.9f);
    // With the default period of 0.3 the sine is at its lowest point here, so the value is 1 -
    // 2^-3 = 0.875. With period 1 it is still slightly above 1.
    EXPECT_LT(Easing::Evaluate(Ease::OutElastic, 0.3f), 0.9f);
    // Amplitude above 1 swings wider.
    EXPECT_GT(std::abs(Easing::Evaluate(Ease::OutElastic, 0.1f, 0.0f, 2.0f, 0.3f) - 1.0f),
              std::abs(Easing::Evaluate(Ease::OutElastic, 0.1f) - 1.0f));
}

TEST(Easing, Names) {
    EXPECT_STREQ(Easing::Name(Ease::Linear), "Linear");
    EXPECT_STREQ(Easing::Name(Ease::InOutQuad), "InOutQuad");
    EXPECT_STREQ(Easing::Name(Ease::InOutBounce), "InOutBounce");
    // 200 is far past the last enumerator, so the name lookup has to check its range before it
    // answers.
    EXPECT_STREQ(Easing::Name(static_cast<Ease>(200)), "Unknown");
}

}  // namespace
