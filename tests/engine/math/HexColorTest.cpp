/*
 * Runs a table of digit strings through the hex colour parser and compares each channel, or checks
 * that the string is refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

#include "engine/math/HexColor.h"

namespace {

struct HexCase {
    std::string_view digits;
    // Empty when Parse must refuse the digits.
    std::optional<Engine::Color> expected;
    friend void PrintTo(const HexCase& c, std::ostream* out) { *out << c.digits; }
};

class HexColorTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ParsesEveryNotationAndRefusesTheRest) {
    const HexCase& c = GetParam();
    const std::optional<Engine::Color> parsed = Engine::HexColor::Parse(c.digits);
    // Has to stop the test on a mismatch, since the channel checks below dereference parsed.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.digits;
    if (c.expected) {
        EXPECT_NEAR(parsed->r, c.expected->r, 1e-6f) << c.digits;
        EXPECT_NEAR(parsed->g, c.expected->g, 1e-6f) << c.digits;
        EXPECT_NEAR(parsed->b, c.expected->b, 1e-6f) << c.digits;
        EXPECT_NEAR(parsed->a, c.expected->a, 1e-6f) << c.digits;
    }
}

// Three or four digits are doubled, so 8 becomes 88, which is 136, while the pair 80 is 128.
// "ff80" therefore reads as four single digits with alpha 0, not as a cut-off six-digit colour.
// Lengths 0, 5 and 10, a leading # and non-hex letters are refused.
INSTANTIATE_TEST_SUITE_P(
    Notations, HexColorTest,
    ::testing::Values(HexCase{"ff8000", Engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
                      HexCase{"FF800080",
                              Engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
                      HexCase{"f80", Engine::Color{1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},
                      HexCase{"f808", Engine::Color{1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
                      HexCase{"", std::nullopt}, HexCase{"#ff8000", std::nullopt},
                      HexCase{"ff80", Engine::Color{1.0f, 1.0f, 136.0f / 255.0f, 0.0f}},
                      HexCase{"ff800", std::nullopt}, HexCase{"gg8000", std::nullopt},
                      HexCase{"ff8000ff00", std::nullopt}));

}  // namespace
