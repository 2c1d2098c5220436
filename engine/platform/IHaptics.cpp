/*
 * Filters what game code asks for, so that PlayPattern receives only known patterns and an
 * intensity within 0..1.
 */
#include "engine/platform/IHaptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

void IHaptics::Play(HapticTypes type, const HapticOptions& options) {
    if (type == HapticTypes::None) {
        return;
    }
    // Relies on None having the highest value in the enum.
    if (static_cast<int>(type) > static_cast<int>(HapticTypes::None)) {
        Log::Warning("[Haptics] Unknown haptic type " + std::to_string(static_cast<int>(type)) +
                     "; nothing played");
        return;
    }
    HapticOptions valid = options;
    // std::clamp would let a NaN through, hence the separate test.
    valid.intensity = std::isnan(valid.intensity) ? 1.0f : std::clamp(valid.intensity, 0.0f, 1.0f);
    PlayPattern(type, valid);
}

}  // namespace Engine
