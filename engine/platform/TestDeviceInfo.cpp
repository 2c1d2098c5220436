/*
 * Stores the device values a test sets and builds a full-screen safe area from the current size
 * until one is given.
 */
#include "engine/platform/TestDeviceInfo.h"

#include <cmath>

namespace Engine {

void TestDeviceInfo::Dpi(float value) {
    if (std::isfinite(value) && value > 0.0f) {
        dpi_ = value;
    }
}

void TestDeviceInfo::ScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

Rect TestDeviceInfo::SafeArea() const {
    if (!safeAreaSet_) {
        return Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
    }
    return safeArea_;
}

// Once set, the area stays as given; a later ScreenSize does not clip it.
void TestDeviceInfo::SafeArea(Rect area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

}  // namespace Engine
