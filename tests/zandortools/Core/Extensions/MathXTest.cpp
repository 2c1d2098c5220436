/*
 * Fixes the edge behaviour of the integer and interval helpers with tables of inputs and expected
 * results. The cases concentrate on inputs where a plain formula would fail or be ambiguous: zero
 * divisors, INT_MIN, negative operands, and empty or inverted intervals.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Log.h"
#include "zandortools/Core/Extensions/MathX.h"

namespace {

using ZandorTools::Core::Extensions::MathX;

TEST(MathX, InsideIncludesBothBounds) {
    EXPECT_TRUE(MathX::Inside(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(MathX::Inside(1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(MathX::Inside(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(MathX::Inside(1.0001f, 0.0f, 1.0f));
    EXPECT_FALSE(MathX::Inside(-0.0001f, 0.0f, 1.0f));
    EXPECT_FALSE(MathX::Inside(0.5f, 1.0f, 0.0f));  // an inverted interval holds nothing
}

TEST(MathX, EuclidianDivisionTruncatesTowardZero) {
    struct Case {
        int p, d, quotient, remainder;
    };
    // Each row satisfies p = quotient * d + remainder, and a nonzero remainder takes the sign of
    // p: -7 = -3 * 2 - 1. INT_MIN / -1 does not fit in an int, so the row expects INT_MIN with
    // remainder 0.
    const std::vector<Case> cases = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {0, 5, 0, 0},
        {6, 3, 2, 0},
        {INT_MIN, -1, INT_MIN, 0},
        {INT_MAX, 1, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that failed to write the remainder would
        // show.
        int r = 99;
        EXPECT_EQ(MathX::EuclidianDivision(c.p, c.d, r), c.quotient) << c.p << "/" << c.d;
        EXPECT_EQ(r, c.remainder) << c.p << "/" << c.d;
    }
    Engine::LogCapture log;
    int r = 99;
    EXPECT_EQ(MathX::EuclidianDivision(5, 0, r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

TEST(MathX, PGCD) {
    struct Case {
        int a, b, gcd;
    };
    // Zero leaves the other operand as the result, two zeros give 0, and a negative operand still
    // gives a positive divisor.
    const std::vector<Case> cases = {
        {12, 18, 6},     {18, 12, 6}, {7, 13, 1}, {5, 5, 5},    {1, 99, 1},
        {1071, 462, 21}, {0, 4, 4},   {0, 0, 0},  {-12, 18, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathX::PGCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    }
}

TEST(MathX, RemapClampsIntoTheTargetInterval) {
    struct Case {
        float value, iMin, iMax, fMin, fMax, expected;
    };
    // The value's fraction of the input interval is applied to the output one: 2 of 0..10 is 0.2,
    // which on 100..0 gives 80. Either interval may run backwards, and the zero-width input 7..7
    // yields fMin.
    const std::vector<Case> cases = {
        {15, 0, 10, 0, 100, 100}, {5, 0, 10, 0, 100, 50}, {-5, 0, 10, 0, 100, 0},
        {2, 0, 10, 100, 0, 80},   {7, 7, 7, 3, 9, 3},     {0.5f, 1, 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathX::Remap(c.value, c.iMin, c.iMax, c.fMin, c.fMax), c.expected)
            << c.value;
    }
    // The far end of the input lands on the far end of the output, never past it.
    for (float fMin : {0.1f, -3.3f, 1e-3f}) {
        // For -3.3 this gives -9.7, a reversed output interval, which is why the checks below take
        // the min and max of both ends.
        const float fMax = fMin * 3.0f + 0.2f;
        const float mapped = MathX::Remap(1.0f, 0.0f, 1.0f, fMin, fMax);
        EXPECT_LE(mapped, std::max(fMin, fMax));
        EXPECT_GE(mapped, std::min(fMin, fMax));
    }
}

}  // namespace
