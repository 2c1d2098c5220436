/*
 * Checks how the desktop device description is derived from the simulated screen: tablet or phone
 * from its shape, density from its dpi. Explicit settings take precedence over the screen, and
 * unusable ones fall back to it. The last test goes through Platform, first with the default
 * device and then with a test device installed in its place.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DesktopDeviceInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TestDeviceInfo.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::DesktopDeviceInfo;
using Engine::DeviceSettings;
using Engine::Screen;

class DeviceInfoTest : public Testing::EngineTest {};

struct ShapeCase {
    int width;
    int height;
    bool tablet;
};

// The longer side over the shorter decides, so turning the screen changes nothing. 2560 / 1600 =
// 1.6 is a tablet, while 1700 / 1000 = 1.7 is already a phone.
TEST_F(DeviceInfoTest, TheScreenShapeDecidesTabletOrPhone) {
    const ShapeCase cases[] = {
        {946, 2048, false},   // the default portrait phone
        {1080, 1920, false},  // 16:9
        {1170, 2532, false},  // 19.5:9
        {1536, 2048, true},   // 4:3
        {2048, 1536, true},   // 4:3 landscape
        {1600, 2560, true},   // 16:10
        {1000, 1000, true},   // square
        {1000, 1700, false},  // exactly the limit counts as a phone
    };
    DesktopDeviceInfo device;
    for (const ShapeCase& shape : cases) {
        // One device serves all cases, so the shape has to be read at each call and not stored at
        // construction.
        Screen::SetResolution(shape.width, shape.height);
        EXPECT_EQ(device.IsTablet(), shape.tablet) << shape.width << " x " << shape.height;
    }
}

TEST_F(DeviceInfoTest, DensityAndScreenFollowTheScreen) {
    DesktopDeviceInfo device;
    EXPECT_FLOAT_EQ(device.ScreenDensity(), 1.0f);
    Screen::SetDpi(480.0f);
    Screen::SetResolution(1080, 2400);
    Screen::SetSafeArea(Engine::Rect(0.0f, 50.0f, 1080.0f, 2300.0f));
    EXPECT_FLOAT_EQ(device.Dpi(), 480.0f);
    // Density is dpi / 160: 480 / 160 = 3. The default screen's density of 1 therefore means 160
    // dpi.
    EXPECT_FLOAT_EQ(device.ScreenDensity(), 3.0f);
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 2400);
    EXPECT_EQ(device.SafeArea(), Engine::Rect(0.0f, 50.0f, 1080.0f, 2300.0f));
}

TEST_F(DeviceInfoTest, SettingsOverrideTheScreen) {
    DesktopDeviceInfo device(DeviceSettings{true, 320.0f});
    EXPECT_TRUE(device.IsTablet());
    EXPECT_FLOAT_EQ(device.ScreenDensity(), 2.0f);
    // The override has to hold against later changes of the screen as well, so the dpi stays 320.
    Screen::SetDpi(100.0f);
    EXPECT_FLOAT_EQ(device.Dpi(), 320.0f);
}

TEST_F(DeviceInfoTest, ABadDensityOverrideIsRefusedWithAWarning) {
    Engine::LogCapture log;
    DesktopDeviceInfo zero(DeviceSettings{std::nullopt, 0.0f});
    DesktopDeviceInfo nan(DeviceSettings{std::nullopt, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
    // A refused override counts as none, so the device goes on reporting the screen's own dpi.
    EXPECT_FLOAT_EQ(zero.Dpi(), Screen::Dpi());
    EXPECT_FLOAT_EQ(nan.ScreenDensity(), 1.0f);
}

TEST_F(DeviceInfoTest, TheDefaultDeviceIsTheDesktopOneAndATestCanReplaceIt) {
    Screen::SetDpi(320.0f);
    EXPECT_FLOAT_EQ(Engine::Platform::Device().ScreenDensity(), 2.0f);
    auto& device = Engine::Platform::Install<Engine::TestDeviceInfo>();
    device.IsTablet(true);
    device.Dpi(480.0f);
    device.Dpi(-1.0f);  // ignored
    EXPECT_TRUE(Engine::Platform::Device().IsTablet());
    // Still 480 / 160 = 3, because the negative dpi did not replace the earlier one.
    EXPECT_FLOAT_EQ(Engine::Platform::Device().ScreenDensity(), 3.0f);
}

}  // namespace
