#pragma once

#include <optional>

#include "engine/platform/IDeviceInfo.h"

namespace Engine {

// Overrides of what the desktop derives from the screen (a settings file or command line can
// fill these to emulate a particular device). Unset fields follow Engine::Screen.
struct DeviceSettings {
    std::optional<bool> tablet;
    // Dots per inch; a value that is not a positive finite number is refused with a warning.
    std::optional<float> dpi;
};

// The desktop's device: everything follows Engine::Screen (size, density, safe area), which the
// window back end, the headless runner or a test describes, unless DeviceSettings override it.
//
// Tablet or phone: a desktop window has no physical kind, so the window's shape decides, the way
// it does for the devices it emulates: a tablet when the longer side is less than
// kTabletMaxAspect times the shorter one (4:3 and 16:10 screens), a phone otherwise (16:9 and
// taller). The default 946 × 2048 portrait screen is a phone.
class DesktopDeviceInfo final : public IDeviceInfo {
public:
    static constexpr float kTabletMaxAspect = 1.7f;

    explicit DesktopDeviceInfo(DeviceSettings settings = {});

    void Settings(DeviceSettings settings);
    const DeviceSettings& Settings() const { return settings_; }

    bool IsTablet() const override;
    float Dpi() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    Rect SafeArea() const override;

    // The shape rule above, for a screen of `width` × `height` pixels.
    static bool HasTabletShape(int width, int height);

private:
    DeviceSettings settings_;
};

}  // namespace Engine
