#pragma once

#include <cstdint>

#include "zandortools/Core/DesignPatterns/SingletonAutoInitialize.h"

namespace ZandorTools::Core::AppInfo {

enum class ScreenOrientation : std::int32_t {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeLeft = 2,
    LandscapeRight = 3,
};

// What the game asks of the device it runs on, created before the first scene
// (auto-initialised). Holds desktop defaults (a phone-shaped portrait window at 160 dpi, not a
// tablet); the setters let the platform layer or a test describe another device.
class Device : public DesignPatterns::SingletonAutoInitialize<Device> {
public:
    static constexpr int ExecutionOrder = -1100;
    // Dots per inch at which one density-independent pixel is one pixel.
    static constexpr float kBaselineDpi = 160.0f;

    bool IsTablet() const { return isTablet_; }
    void IsTablet(bool value) { isTablet_ = value; }

    // Dots per inch (default 160).
    float Dpi() const { return dpi_; }
    void Dpi(float value) { dpi_ = value; }
    // Pixels per density-independent pixel: Dpi() / 160 (1 by default).
    float ScreenDensity() const { return dpi_ / kBaselineDpi; }

    // Pixels (default 473 × 1024, half the UI reference resolution).
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void ScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Default Portrait.
    ScreenOrientation Orientation() const { return orientation_; }
    void Orientation(ScreenOrientation value) { orientation_ = value; }

private:
    bool isTablet_ = false;
    float dpi_ = kBaselineDpi;
    int screenWidth_ = 473;
    int screenHeight_ = 1024;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace ZandorTools::Core::AppInfo
