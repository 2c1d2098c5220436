#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// How a tween with more than one loop plays its loops.
enum class LoopType : uint8_t {
    // Every loop starts again from the start value.
    Restart,
    // Loops alternate forwards and backwards; a backward loop retraces the forward one in time.
    Yoyo,
    // Every loop continues from where the last ended, by the same change (start → end, then
    // end → end + change, ...). Sequences play it as Restart.
    Incremental,
};

// How the rotation tweens given Euler angles get there.
enum class RotateMode : uint8_t {
    // The shortest way to the target orientation (quaternion interpolation); 360° is no turn.
    Fast,
    // Euler angles interpolated one by one from the current ones (each in [0, 360)) to the
    // given ones, so (0, 0, 360) from (0, 0, 0) turns once round z.
    FastBeyond360,
    // Adds the given angles to the start rotation about the object's own axes, gradually, so any
    // amount of turning is possible and the start orientation does not matter.
    LocalAxisAdd,
};

using TweenCallback = std::function<void()>;

// Identity of a pooled tween: its slot and a serial number never reused in the process, so a
// stale id never reaches a newer tween in the same slot. serial 0 means "no tween".
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;

    bool IsNone() const { return serial == 0; }
    bool operator==(const TweenId&) const = default;
};

}  // namespace Engine
