#pragma once

#include <string_view>

#include "engine/platform/HapticTypes.h"

namespace Engine {

// One burst of a gamepad's two rumble motors: what a haptic pattern becomes on a desktop.
struct RumbleCommand {
    // Motor strengths, 0..1.
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    // How long the motors run, seconds.
    float seconds = 0.0f;

    bool operator==(const RumbleCommand&) const = default;
};

// The table from haptic pattern to rumble, and the patterns' names. Impacts are short single
// bumps ordered by weight (light < medium < heavy; rigid is sharp and high, soft is dull and
// low); notifications run longer, failure longest and heaviest; selection is the faintest tick.
class HapticPatterns {
public:
    HapticPatterns() = delete;

    // The rumble of `type` with the intensity of `options` applied to both motors; None gives
    // an all-zero command.
    static RumbleCommand Rumble(HapticTypes type, const HapticOptions& options = {});

    // "Selection", "LightImpact"...; "Unknown" for a value outside the enum.
    static std::string_view Name(HapticTypes type);
};

}  // namespace Engine
