/*
 * Checks the static Screen values of a newly started application, and how its setters treat good
 * and bad input. Values are set and read back at once, with no frame in between. A refused value
 * must leave the earlier one in place and log one warning.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Rect;
using Engine::Screen;

class ScreenTest : public Testing::EngineTest {};

TEST_F(ScreenTest, DefaultsArePortraitPhone) {
    EXPECT_EQ(Screen::Width(), 946);
    EXPECT_EQ(Screen::Height(), 2048);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 0.0f, 946.0f, 2048.0f));
    EXPECT_EQ(Screen::Orientation(), Engine::ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSet) {
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    Screen::SetSafeArea(Rect(0.0f, 100.0f, 1080.0f, 1700.0f));
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 100.0f, 1080.0f, 1700.0f));
    // A smaller screen clips the explicit area.
    Screen::SetResolution(1080, 1000);
    // The area set above spans y from 100 to 1800. On a screen 1000 high, 1000 - 100 = 900 of it
    // is left.
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 100.0f, 1080.0f, 900.0f));
    // An empty area means the full screen again.
    Screen::SetSafeArea(Rect());
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 0.0f, 1080.0f, 1000.0f));
}

TEST_F(ScreenTest, BadValuesAreRefusedWithAWarning) {
    Engine::LogCapture log;
    Screen::SetResolution(0, 100);
    Screen::SetResolution(100, -4);
    Screen::SetDpi(0.0f);
    Screen::SetDpi(std::numeric_limits<float>::infinity());
    Screen::SetSafeArea(Rect(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f));
    // Five calls and five warnings, one each. Infinity and NaN must be caught as well as zero and
    // negative numbers.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 5U);
    EXPECT_EQ(Screen::Width(), 946);
    EXPECT_EQ(Screen::Height(), 2048);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0.0f, 0.0f, 946.0f, 2048.0f));
}

TEST_F(ScreenTest, TheRefreshRateIsTheDisplaysAndARateBelowOneIsRefused) {
    EXPECT_EQ(Screen::RefreshRate(), 60);
    Screen::SetRefreshRate(120);
    EXPECT_EQ(Screen::RefreshRate(), 120);
    Engine::LogCapture log;
    Screen::SetRefreshRate(0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    // The value set before stays, rather than the default of 60 coming back.
    EXPECT_EQ(Screen::RefreshRate(), 120);
}

}  // namespace
