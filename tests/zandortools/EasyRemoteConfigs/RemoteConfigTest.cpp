/*
 * Pins down how remote texts become field values. The RemoteConfig tests bind entries to local
 * variables by address and check type name, starting text and SetValue. The RemoteConfigText tests
 * run tables of texts through the bool, int and float parsers, where nullopt marks a text that
 * must be refused. None of them needs an engine or a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "zandortools/EasyRemoteConfigs/RemoteConfig.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigText.h"

namespace {

using ZandorTools::EasyRemoteConfigs::RemoteConfig;
using ZandorTools::EasyRemoteConfigs::RemoteConfigText;

TEST(RemoteConfigTest, TypeNamesAreTheShortNamesOfTheFieldTypes) {
    int number = 0;
    float ratio = 0.0f;
    bool flag = false;
    std::string text;
    EXPECT_EQ(RemoteConfig("a", "", &number).Type(), "Int");
    EXPECT_EQ(RemoteConfig("b", "", &ratio).Type(), "Float");
    EXPECT_EQ(RemoteConfig("c", "", &flag).Type(), "Bool");
    EXPECT_EQ(RemoteConfig("d", "", &text).Type(), "String");
    // A debug entry is made from a key and a text alone, so there is no field whose type it could
    // name.
    EXPECT_EQ(RemoteConfig::Debug("e", "1").Type(), "");
}

TEST(RemoteConfigTest, TheStartingValueIsTheFieldAsText) {
    int number = -12;
    // 0.1f has no exact binary form, so the short text "0.1" expected below shows that the stored
    // digits are not written out in full.
    float ratio = 0.1f;
    bool flag = true;
    std::string text = "hello world";
    EXPECT_EQ(RemoteConfig("a", "", &number).Value(), "-12");
    EXPECT_EQ(RemoteConfig("b", "", &ratio).Value(), "0.1");
    EXPECT_EQ(RemoteConfig("c", "", &flag).Value(), "True");
    EXPECT_EQ(RemoteConfig("d", "", &text).Value(), "hello world");
}

TEST(RemoteConfigTest, SetValueWritesTheFieldOnlyWhenTheTextParses) {
    int number = 4;
    RemoteConfig config("InterStartAt", "", &number);
    EXPECT_TRUE(config.SetValue("9"));
    EXPECT_EQ(number, 9);
    // The result tells whether the field was written. A refused text leaves the 9 in place but
    // still replaces the entry's own text.
    EXPECT_FALSE(config.SetValue("abc"));
    EXPECT_EQ(number, 9);
    EXPECT_EQ(config.Value(), "abc") << "the text received is kept";

    bool flag = false;
    RemoteConfig toggle("Flag", "", &flag);
    EXPECT_TRUE(toggle.SetValue("tRuE"));
    EXPECT_TRUE(flag);

    std::string text = "x";
    RemoteConfig label("Label", "", &text);
    // A string field takes the text untrimmed, whereas the number and bool parsers skip blanks
    // around it.
    EXPECT_TRUE(label.SetValue("  as is "));
    EXPECT_EQ(text, "  as is ");

    // With no field to write, SetValue returns false even though the entry's text changes to "2".
    RemoteConfig debug = RemoteConfig::Debug("K", "1");
    EXPECT_FALSE(debug.SetValue("2"));
    EXPECT_EQ(debug.Value(), "2");
}

struct BoolCase {
    const char* text;
    std::optional<bool> expected;
};

TEST(RemoteConfigTextTest, BooleansAreTrueOrFalseInAnyCase) {
    const BoolCase cases[] = {
        {"True", true},      {"false", false},      {"TRUE", true},     {" False\t", false},
        {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"truex", std::nullopt},
    };
    for (const BoolCase& c : cases) {
        EXPECT_EQ(RemoteConfigText::ParseBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct IntCase {
    const char* text;
    std::optional<int> expected;
};

TEST(RemoteConfigTextTest, IntegersMustBeWholeNumbersInRange) {
    // The limits are tested from both sides: 2147483647 passes and one more is refused rather than
    // wrapped. The lowest int is written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    const IntCase cases[] = {
        {"45", 45},
        {" -7 ", -7},
        {"+3", 3},
        {"0", 0},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"45abc", std::nullopt},
        {"4.0", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {"1,000", std::nullopt},
        {"4 5", std::nullopt},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(RemoteConfigText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct FloatCase {
    const char* text;
    std::optional<float> expected;
};

TEST(RemoteConfigTextTest, FloatsReadTheInvariantForm) {
    // Commas in the whole part are dropped, so "1,234,567" gives 1234567 and "0,5" gives 5. A
    // comma at the start or after the decimal point is refused. "1e39" is well formed but lies
    // beyond the largest float, about 3.4e38.
    const FloatCase cases[] = {
        {"1.5", 1.5f},
        {"  1.5  ", 1.5f},
        {"-2.25", -2.25f},
        {"+3", 3.0f},
        {"1,000.5", 1000.5f},
        {"1,234,567", 1234567.0f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {"-1.5e+2", -150.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0", 0.0f},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        {"1 000", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5f", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e39", std::nullopt},
        {"0,5", 5.0f},  // a thousands separator, not a decimal comma
    };
    for (const FloatCase& c : cases) {
        const std::optional<float> parsed = RemoteConfigText::ParseFloat(c.text);
        // An assertion, not an expectation: a mismatch ends the test here, so the expected value
        // is not dereferenced below when it is empty.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_FLOAT_EQ(*parsed, *c.expected) << '"' << c.text << '"';
        }
    }
}

}  // namespace
