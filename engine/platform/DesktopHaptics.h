#pragma once

#include <functional>

#include "engine/platform/HapticPatterns.h"
#include "engine/platform/IHaptics.h"

namespace Engine {

// The desktop's haptics: each pattern becomes one rumble burst (HapticPatterns::Rumble) handed
// to the rumble function of the window back end, which drives a connected gamepad. Without a
// rumble function (headless runs, no back end, no pad) playing does nothing.
class DesktopHaptics final : public IHaptics {
public:
    using RumbleFunction = std::function<void(const RumbleCommand&)>;

    // Installed by the window back end once the Application exists; an empty function removes
    // it. Process-wide (whichever IHaptics is installed, the hook stays); cleared when the
    // Application is destroyed, with the rest of the platform services.
    static void SetRumbleHook(RumbleFunction rumble);
    static bool HasRumbleHook();

protected:
    void PlayPattern(HapticTypes type, const HapticOptions& options) override;
};

}  // namespace Engine
