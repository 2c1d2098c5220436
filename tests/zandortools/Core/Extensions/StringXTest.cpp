/*
 * Specifies how numbers become short display text, across floating point, integer, Decimal and
 * plain text input. Below 1000 the value is rounded to two places and written with a decimal
 * comma. From 1000 up it is cut, not rounded, to two places after a dot and followed by a
 * magnitude suffix. One example table feeds several overloads, so that the same value reads alike
 * whichever type holds it. Suffix building and thousands separators are tested on their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "zandortools/Core/Extensions/StringX.h"

namespace {

using ZandorTools::Core::Extensions::StringX;
using Decimal = StringX::Decimal;

// The value is kept as a double and converted by each test to the type under test.
struct ShortFormCase {
    double value;
    std::string expected;
};

// The documented examples, written from every numeric type that can hold the value.
const std::vector<ShortFormCase> kExamples = {
    {0, "0"},          {0.5, "0,5"},        {12.5, "12,5"},         {999, "999"},
    {1000, "1K"},      {1200, "1.20K"},     {1234, "1.23K"},        {1999, "1.99K"},
    {12345, "12.34K"}, {999999, "999.99K"}, {1050000, "1.05M"},     {1234.56, "1.23K"},
    {1e15, "1Q"},      {1e18, "1KQ"},       {0.004, "0"},           {1e6, "1M"},
    {1e9, "1B"},       {1e12, "1T"},        {123456789, "123.45M"},
};

TEST(StringX, ShortFormExamplesFromDoubleAndFloat) {
    for (const ShortFormCase& c : kExamples) {
        EXPECT_EQ(StringX::ToStringFormated(c.value), c.expected) << "double " << c.value;
        EXPECT_EQ(StringX::ToStringFormated(static_cast<float>(c.value)), c.expected)
            << "float " << c.value;
    }
}

TEST(StringX, ShortFormExamplesFromIntegersAndDecimals) {
    for (const ShortFormCase& c : kExamples) {
        if (c.value != std::floor(c.value)) {
            // Every fractional example is a whole number of thousandths.
            const auto thousandths = static_cast<int64_t>(std::llround(c.value * 1000.0));
            // A Decimal is a whole number and a count of decimal places, so 12.5 becomes 12500
            // with 3 places. Rounding first matters because the product may land just under the
            // whole number, and a plain cast would then lose a thousandth.
            EXPECT_EQ(StringX::ToStringFormated(Decimal{thousandths, 3}), c.expected) << c.value;
            continue;
        }
        const auto whole = static_cast<int64_t>(c.value);
        EXPECT_EQ(StringX::ToStringFormated(Decimal{whole, 0}), c.expected) << c.value;
        EXPECT_EQ(StringX::ToStringFormated(whole), c.expected) << "int64 " << c.value;
        // Larger examples such as 1e12 do not fit in an int and are covered by the int64 check
        // alone.
        if (whole <= INT_MAX) {
            EXPECT_EQ(StringX::ToStringFormated(static_cast<int>(whole)), c.expected)
                << "int " << c.value;
        }
    }
}

TEST(StringX, ShortFormRoundingAndPrecision) {
    // Decimals round half away from zero on the exact digits.
    EXPECT_EQ(StringX::ToStringFormated(Decimal{5, 3}), "0,01");
    // 12.345 lies exactly on the half and goes up to 12.35. The negative twin goes to -12.35, away
    // from zero.
    EXPECT_EQ(StringX::ToStringFormated(Decimal{12345, 3}), "12,35");
    EXPECT_EQ(StringX::ToStringFormated(Decimal{-12345, 3}), "-12,35");
    EXPECT_EQ(StringX::ToStringFormated(Decimal{999995, 3}), "1K");  // 999.995 carries over
    EXPECT_EQ(StringX::ToStringFormated(Decimal{1200, 0}), "1.20K");
    EXPECT_EQ(StringX::ToStringFormated(Decimal{40, 1}), "4");  // 4.0 has no fractional part
    // INT64_MIN has no positive counterpart in int64, so the sign cannot be removed by simply
    // negating the value.
    EXPECT_EQ(StringX::ToStringFormated(Decimal{INT64_MIN, 0}), "-9.22KQ");
    // Doubles are read to 15 significant digits: 1.005 (stored as 1.00499999...) shows as 1,01.
    EXPECT_EQ(StringX::ToStringFormated(1.005), "1,01");
    EXPECT_EQ(StringX::ToStringFormated(0.1 + 0.2), "0,3");
    // Floats to 7: 2.675f is stored as 2.67499995..., which reads as 2.675000 and rounds up;
    // the same binary value read as a double stays below the half.
    EXPECT_EQ(StringX::ToStringFormated(2.675f), "2,68");
    EXPECT_EQ(StringX::ToStringFormated(static_cast<double>(2.675f)), "2,67");
    EXPECT_EQ(StringX::ToStringFormated(0.1f), "0,1");
    EXPECT_EQ(StringX::ToStringFormated(0.996), "1");
    EXPECT_EQ(StringX::ToStringFormated(0.994), "0,99");
}

TEST(StringX, ShortFormOfNegativeAndSpecialValues) {
    EXPECT_EQ(StringX::ToStringFormated(-1234), "-1.23K");
    EXPECT_EQ(StringX::ToStringFormated(-12.5), "-12,5");
    // Rounds to zero, and a zero result must not keep its minus sign.
    EXPECT_EQ(StringX::ToStringFormated(-0.004), "0");
    EXPECT_EQ(StringX::ToStringFormated(-0.0), "0");
    // 2147483647 is 2.147 billion, cut to 2.14 and not rounded to 2.15.
    EXPECT_EQ(StringX::ToStringFormated(INT_MAX), "2.14B");
    EXPECT_EQ(StringX::ToStringFormated(INT_MIN), "-2.14B");
    EXPECT_EQ(StringX::ToStringFormated(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(StringX::ToStringFormated(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(StringX::ToStringFormated(-std::numeric_limits<double>::infinity()), "-Infinity");
    // The full suffix of so large a value is long, so only its last letter is checked.
    EXPECT_EQ(StringX::ToStringFormated(std::numeric_limits<double>::max()).back(), 'Q');
}

TEST(StringX, FormatCutsTheText) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Text is cut and never rounded: "999.99" stays below 1000 and just swaps its dot for a comma.
    // From 1000 up the fraction is ignored, a second dot ends the number, and a missing whole part
    // reads as 0.
    const std::vector<Case> cases = {
        {"1000.5", "1K"},
        {"1234", "1.23K"},
        {"1999", "1.99K"},
        {"10000", "10K"},
        {"100500", "100.50K"},
        {"1234567890123", "1.23T"},
        {"", "0"},
        {".5", "0,5"},
        {"12", "12"},
        {"12.", "12,"},
        {"12.34.56", "12,34"},
        {"999.99", "999,99"},
        {"1000000000000000", "1Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringX::Format(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringX, SuffixesRepeatQAfterFive) {
    // The letter is chosen by (n - 1) % 5 from K, M, B, T, Q, and (n - 1) / 5 more Qs follow. For
    // n = 7 that is 6 % 5 = 1, M, and 6 / 5 = 1, giving MQ. Zero and negative n have no suffix.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "K"},  {2, "M"},   {3, "B"},    {4, "T"},     {5, "Q"}, {6, "KQ"},
        {7, "MQ"}, {10, "QQ"}, {11, "KQQ"}, {16, "KQQQ"}, {0, ""},  {-3, ""},
    };
    for (const auto& [n, suffix] : cases) {
        EXPECT_EQ(StringX::GetSuffix(n), suffix) << n;
    }
}

TEST(StringX, SeparateThousands) {
    struct Case {
        int value;
        std::string separator;
        std::string expected;
    };
    // Groups of three are counted from the right, and a full first group gets a separator in front
    // as well. The rows show a leading comma or single space being dropped, while a dot stays.
    // With ", " only the comma goes, and after a minus sign the comma remains.
    const std::vector<Case> cases = {
        {1234567, ",", "1,234,567"},
        {123456, ",", "123,456"},
        {123456, ".", ".123.456"},
        {0, ",", "0"},
        {12, ",", "12"},
        {1000, " ", "1 000"},
        {123456, " ", "123 456"},
        {1234, "", "1234"},
        {-1234, ",", "-1,234"},
        {-123456, ",", "-,123,456"},
        {INT_MIN, ".", "-2.147.483.648"},
        {123456, ", ", " 123, 456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringX::SeparateThousands(c.value, c.separator), c.expected)
            << c.value << " '" << c.separator << "'";
    }
}

}  // namespace
