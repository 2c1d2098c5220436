/*
 * Checks how numbers and ids become the name segments used in analytics events, a prefix followed
 * by a padded number or the id as given.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "zandortools/PivraManager/Analytics.h"

namespace {

using ZandorTools::PivraManager::Analytics;

TEST(AnalyticsNamesTest, NumbersArePaddedToFourDigitsAndLongerOnesKeptWhole) {
    struct Case {
        int number;
        const char* text;
    };
    // The sign does not count towards the four digits, so -7 becomes -0007. INT_MIN matters
    // because its positive counterpart does not fit in an int, so plain negation would overflow.
    const Case cases[] = {
        {0, "0000"},
        {7, "0007"},
        {42, "0042"},
        {999, "0999"},
        {1000, "1000"},
        {12345, "12345"},
        {-7, "-0007"},
        {-12345, "-12345"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Analytics::FourDigits(c.number), c.text) << c.number;
    }
}

TEST(AnalyticsNamesTest, SegmentsCarryTheirPrefixes) {
    EXPECT_EQ(Analytics::LevelName(7), "Level_0007");
    EXPECT_EQ(Analytics::LevelName(0), "Level_0000");
    EXPECT_EQ(Analytics::LevelName(12345), "Level_12345");
    EXPECT_EQ(Analytics::LevelIdName("boss"), "LvlId_boss");
    EXPECT_EQ(Analytics::WorldName(2), "World_0002");
    EXPECT_EQ(Analytics::StepName(3), "Part_0003");
}

}  // namespace
