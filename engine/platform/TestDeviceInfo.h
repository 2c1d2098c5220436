#pragma once

#include "engine/platform/IDeviceInfo.h"

namespace Engine {

// A device whose answers a test sets directly, independent of Engine::Screen. Defaults: a phone
// at 160 dpi with a 946 × 2048 screen that is safe everywhere. Values are taken as given (a test
// may want a strange device); only the density is kept positive and finite.
class TestDeviceInfo final : public IDeviceInfo {
public:
    bool IsTablet() const override { return tablet_; }
    void IsTablet(bool value) { tablet_ = value; }

    float Dpi() const override { return dpi_; }
    // A value that is not a positive finite number is ignored.
    void Dpi(float value);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void ScreenSize(int width, int height);

    // Default: the whole screen (follows ScreenSize until set).
    Rect SafeArea() const override;
    void SafeArea(Rect area);

private:
    bool tablet_ = false;
    float dpi_ = kBaselineDpi;
    int width_ = 946;
    int height_ = 2048;
    Rect safeArea_{};
    bool safeAreaSet_ = false;
};

}  // namespace Engine
