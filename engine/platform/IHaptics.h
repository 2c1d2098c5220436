#pragma once

#include "engine/platform/HapticTypes.h"

namespace Engine {

// Plays haptic patterns. Reached through Platform::Haptics(). Playing is fire-and-forget: a
// device without a motor simply feels nothing. Main thread only.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Plays `type` with `options` (default options play the pattern as designed). None, and
    // values outside the enum (with a warning), play nothing; the intensity is clamped to 0..1
    // (a NaN counts as 1) before the implementation sees it.
    void Play(HapticTypes type, const HapticOptions& options = {});

protected:
    // A valid pattern other than None, with valid options.
    virtual void PlayPattern(HapticTypes type, const HapticOptions& options) = 0;
};

}  // namespace Engine
