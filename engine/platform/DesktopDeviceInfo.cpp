/*
 * Answers questions about the device from Engine::Screen, with optional overrides for tablet and
 * density. Settings drops an unusable dpi before storing it, which lets Dpi return the override
 * without checking it. Screen is asked on each call and nothing is cached here.
 */
#include "engine/platform/DesktopDeviceInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace Engine {

DesktopDeviceInfo::DesktopDeviceInfo(DeviceSettings settings) {
    Settings(settings);
}

void DesktopDeviceInfo::Settings(DeviceSettings settings) {
    // The isfinite test is needed for NaN, which would pass the comparison because NaN <= 0 is
    // false.
    if (settings.dpi && (!std::isfinite(*settings.dpi) || *settings.dpi <= 0.0f)) {
        Log::Warning("[Device] dpi override " + std::to_string(*settings.dpi) +
                     " refused; the screen's density is used");
        // Only the density is dropped; a tablet override in the same settings still applies.
        settings.dpi.reset();
    }
    settings_ = settings;
}

bool DesktopDeviceInfo::IsTablet() const {
    if (settings_.tablet) {
        return *settings_.tablet;
    }
    return HasTabletShape(Screen::Width(), Screen::Height());
}

float DesktopDeviceInfo::Dpi() const {
    return settings_.dpi ? *settings_.dpi : Screen::Dpi();
}

int DesktopDeviceInfo::ScreenWidth() const {
    return Screen::Width();
}

int DesktopDeviceInfo::ScreenHeight() const {
    return Screen::Height();
}

Rect DesktopDeviceInfo::SafeArea() const {
    return Screen::SafeArea();
}

bool DesktopDeviceInfo::HasTabletShape(int width, int height) {
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    if (shorter <= 0) {
        return false;
    }
    // 1024 × 768 is a tablet, as 1024 < 1305.6; 1920 × 1080 is not, as 1920 exceeds 1836.
    return static_cast<float>(longer) < kTabletMaxAspect * static_cast<float>(shorter);
}

}  // namespace Engine
