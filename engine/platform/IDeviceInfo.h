#pragma once

#include "engine/math/Rect.h"

namespace Engine {

// What game code may ask about the device it runs on: its kind (tablet or phone), its pixel
// density and its screen. Reached through Platform::Device(). Main thread only.
class IDeviceInfo {
public:
    // Dots per inch at which one density-independent pixel is one pixel.
    static constexpr float kBaselineDpi = 160.0f;

    virtual ~IDeviceInfo() = default;

    virtual bool IsTablet() const = 0;
    // Dots per inch; always a positive finite number.
    virtual float Dpi() const = 0;
    // Pixels per density-independent pixel: Dpi() / 160 (a phone at 480 dpi gives 3).
    float ScreenDensity() const { return Dpi() / kBaselineDpi; }

    // Pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The part of the screen free of notches and rounded corners, pixels, origin bottom-left.
    virtual Rect SafeArea() const = 0;
};

}  // namespace Engine
