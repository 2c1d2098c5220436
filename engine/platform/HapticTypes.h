#pragma once

#include <cstdint>

namespace Engine {

// The haptic patterns of the platform, named the way phones name them: notification feedback
// (Success, Warning, Failure), selection changes, and impacts of five kinds. None plays nothing.
enum class HapticTypes : uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// How one pattern is played. The defaults play the pattern as designed.
struct HapticOptions {
    // Scales the pattern's strength, 0..1 (default 1). Values outside are clamped; a value that
    // is not a number counts as 1.
    float intensity = 1.0f;

    bool operator==(const HapticOptions&) const = default;
};

}  // namespace Engine
