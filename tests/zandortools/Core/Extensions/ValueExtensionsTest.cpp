/*
 * Checks the small helpers for vectors, quaternions, colours, layer masks and rectangles by
 * comparing their results with values written out by hand. The tests of random helpers seed the
 * engine's global generator and a separate Engine::RandomSource with the same number and draw from
 * both in step. That pins the order, count and bounds of the draws, so a helper that made one
 * extra draw would put the later comparisons out of step. The global generator is shared state, so
 * each test that uses it seeds it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "zandortools/Core/Extensions/ColorExtensions.h"
#include "zandortools/Core/Extensions/LayerMaskX.h"
#include "zandortools/Core/Extensions/QuaternionX.h"
#include "zandortools/Core/Extensions/RectX.h"
#include "zandortools/Core/Extensions/VectorX.h"

namespace {

using namespace ZandorTools::Core::Extensions;

TEST(VectorX, WithAndSwizzles) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(VectorX::WithX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(VectorX::WithY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorX::WithZ(v, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(VectorX::WithX(glm::vec2(1, 2), 9), glm::vec2(9, 2));
    EXPECT_EQ(VectorX::WithY(glm::vec2(1, 2), 9), glm::vec2(1, 9));

    EXPECT_EQ(VectorX::ToVector2XY(v), glm::vec2(1, 2));
    EXPECT_EQ(VectorX::ToVector2XZ(v), glm::vec2(1, 3));
    EXPECT_EQ(VectorX::ToVector2YZ(v), glm::vec2(2, 3));

    // The letters in a name say where ab.x and then ab.y go, and the axis left over is zero.
    // ToVector3ZX therefore puts 4 into z and 5 into x, giving (5, 0, 4).
    const glm::vec2 ab(4, 5);
    EXPECT_EQ(VectorX::ToVector3XY(ab), glm::vec3(4, 5, 0));
    EXPECT_EQ(VectorX::ToVector3YX(ab), glm::vec3(5, 4, 0));
    EXPECT_EQ(VectorX::ToVector3XZ(ab), glm::vec3(4, 0, 5));
    EXPECT_EQ(VectorX::ToVector3ZX(ab), glm::vec3(5, 0, 4));
    EXPECT_EQ(VectorX::ToVector3YZ(ab), glm::vec3(0, 4, 5));
    EXPECT_EQ(VectorX::ToVector3ZY(ab), glm::vec3(0, 5, 4));
}

TEST(VectorX, LerpClampsAndRandomRangeStaysInside) {
    // The vector acts as a range from x to y: 10 + 0.25 * (20 - 10) = 12.5. Factors outside 0 to 1
    // stop at the nearer end.
    EXPECT_FLOAT_EQ(VectorX::Lerp(glm::vec2(10, 20), 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(VectorX::Lerp(glm::vec2(10, 20), 3.0f), 20.0f);
    EXPECT_FLOAT_EQ(VectorX::Lerp(glm::vec2(10, 20), -3.0f), 10.0f);

    Engine::Random::InitState(9);
    Engine::RandomSource reference(9);
    for (int i = 0; i < 200; ++i) {
        // The bounds arrive in descending order, and the exact comparison with Range(5, -5) means
        // the helper may not sort them.
        const float value = VectorX::RandomRange(glm::vec2(5, -5));
        EXPECT_EQ(value, reference.Range(5.0f, -5.0f));
        ASSERT_GE(value, -5.0f);
        ASSERT_LE(value, 5.0f);
    }
}

TEST(QuaternionX, IsEqualToComparesTheAngle) {
    const glm::quat q = Engine::Rotation::FromEuler(glm::vec3(10, 20, 30));
    EXPECT_TRUE(QuaternionX::IsEqualTo(q, q, 0.0f));
    EXPECT_TRUE(QuaternionX::IsEqualTo(q, -q, 0.0f));  // the same rotation
    // Scaling and normalizing may leave differences in the last bits, which must still count as
    // equal at zero tolerance.
    EXPECT_TRUE(QuaternionX::IsEqualTo(q, glm::normalize(q * 1.0000001f), 0.0f));

    // Multiplying on the right by a 10 degree turn makes the angle between the two rotations 10
    // degrees whatever q is. The tolerances 9.9 and 10.01 sit on either side of it, with some room
    // for rounding.
    const glm::quat turned = q * Engine::Rotation::FromEuler(glm::vec3(0, 10, 0));
    EXPECT_FALSE(QuaternionX::IsEqualTo(q, turned, 5.0f));
    EXPECT_TRUE(QuaternionX::IsEqualTo(q, turned, 10.01f));
    EXPECT_TRUE(QuaternionX::IsEqualTo(q, turned, -10.01f));  // the tolerance is a magnitude
    EXPECT_FALSE(QuaternionX::IsEqualTo(q, turned, 9.9f));
}

TEST(QuaternionX, RandomQuaternionDrawsThreeEulerAngles) {
    Engine::Random::InitState(3);
    Engine::RandomSource reference(3);
    for (int i = 0; i < 50; ++i) {
        const glm::quat drawn = QuaternionX::RandomQuaternion();
        // Separate statements fix the order as x, y, z. As plain function arguments the draws
        // would happen in an unspecified order and might not match the helper.
        const float x = reference.Range(-180.0f, 180.0f);
        const float y = reference.Range(-180.0f, 180.0f);
        const float z = reference.Range(-180.0f, 180.0f);
        EXPECT_NEAR(glm::length(drawn), 1.0f, 1e-5f);
        EXPECT_TRUE(QuaternionX::IsEqualTo(drawn, Engine::Rotation::FromEuler({x, y, z}), 0.0f));
    }
}

TEST(ColorExtensions, HexToColor) {
    struct Case {
        std::string text;
        Engine::Color expected;
    };
    // A channel is its byte divided by 255, so hex 80 gives 128 / 255. Upper and lower case digits
    // and a leading # are accepted.
    const std::vector<Case> cases = {
        {"FF0000", {1, 0, 0, 1}},
        {"00ff80", {0, 1, 128.0f / 255.0f, 1}},
        {"#102030", {16.0f / 255.0f, 32.0f / 255.0f, 48.0f / 255.0f, 1}},
        {"000000", {0, 0, 0, 1}},
        {"FfFfFf", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Engine::Color color = ColorExtensions::HexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
        EXPECT_EQ(color.a, 1.0f) << c.text;
    }
    // The capture starts after the valid cases, so the count below covers the bad inputs alone.
    Engine::LogCapture log;
    // Black is also the valid result for "000000", so only the logged error tells a rejected text
    // from real black.
    for (const char* bad : {"", "12345", "1234567", "GG0000", "#", "12 456"}) {
        EXPECT_EQ(ColorExtensions::HexToColor(bad), Engine::Color::Black()) << bad;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 6U);
}

TEST(ColorExtensions, WithColorAndWithAlpha) {
    const Engine::Color a(0.1f, 0.2f, 0.3f, 0.4f);
    const Engine::Color b(0.5f, 0.6f, 0.7f, 0.8f);
    EXPECT_EQ(ColorExtensions::WithColor(a, b), Engine::Color(0.5f, 0.6f, 0.7f, 0.4f));
    EXPECT_EQ(ColorExtensions::WithAlpha(a, 0.9f), Engine::Color(0.1f, 0.2f, 0.3f, 0.9f));
}

TEST(LayerMaskX, ContainsTestsOneBit) {
    // Being used in a static_assert, Contains has to stay constexpr.
    static_assert(LayerMaskX::Contains(0b100U, 2));
    EXPECT_TRUE(LayerMaskX::Contains(0b101U, 0));
    EXPECT_FALSE(LayerMaskX::Contains(0b101U, 1));
    EXPECT_TRUE(LayerMaskX::Contains(0x80000000U, 31));
    EXPECT_TRUE(LayerMaskX::Contains(-1, 31));
    EXPECT_FALSE(LayerMaskX::Contains(0, 5));
    // Even a mask with all 32 bits set holds no layer 32 or -1. Shifting by such amounts is
    // undefined in C++, so the range has to be checked before the shift.
    EXPECT_FALSE(LayerMaskX::Contains(-1, 32));
    EXPECT_FALSE(LayerMaskX::Contains(-1, -1));
}

TEST(RectX, GetRandomPositionCoversTheRectangle) {
    // Position (10, -4) and size (6, 2) span x from 10 to 16 and y from -4 to -2, with the centre
    // at (13, -3). The draws are offsets from that centre, within 3 in x and 1 in y, x first.
    const Engine::Rect rect(10, -4, 6, 2);
    Engine::Random::InitState(21);
    Engine::RandomSource reference(21);
    // Starting far outside on the wrong side lets the first point replace both limits.
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 point = RectX::GetRandomPosition(rect);
        ASSERT_TRUE(rect.Contains(point)) << point.x << ", " << point.y;
        const float dx = reference.Range(-3.0f, 3.0f);
        const float dy = reference.Range(-1.0f, 1.0f);
        EXPECT_EQ(point, rect.Center() + glm::vec2(dx, dy));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    EXPECT_NEAR(low.x, 10.0f, 0.05f);
    EXPECT_NEAR(high.x, 16.0f, 0.05f);
    EXPECT_NEAR(low.y, -4.0f, 0.05f);
    EXPECT_NEAR(high.y, -2.0f, 0.05f);
    // With no size both offsets are zero, which leaves the rectangle's own position.
    EXPECT_EQ(RectX::GetRandomPosition(Engine::Rect(1, 2, 0, 0)), glm::vec2(1, 2));
}

}  // namespace
