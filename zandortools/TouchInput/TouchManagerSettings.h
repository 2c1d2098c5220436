#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"

namespace ZandorTools::TouchInput {

// How a TouchManager filters touches and which gestures it detects. A data asset: authored
// values, copied into the manager when it is built.
class TouchManagerSettings : public Engine::Asset {
public:
    // Only touches inside the zone count.
    bool useRectZone = true;
    // Count the touches outside the zone instead.
    bool touchZoneInverse = false;
    // The zone, in fractions of the screen width and height (origin bottom-left).
    Engine::Rect touchRectArea{0.0f, 0.0f, 1.0f, 1.0f};
    // Touches processed per frame; also the size of the per-finger tables (finger ids at or
    // above it are ignored).
    int MaxSimultaneousTouch = 1;
    // Treat two-finger frames like one-finger frames.
    bool overrideDoubleTouchMode = true;
    // Detect pinch and turn while two fingers are down (needs overrideDoubleTouchMode off).
    bool useTwoFingerTouch = false;
    // Detect coarse move directions.
    bool useMoveType = false;
    // 0..1; see TouchManager::SetSensitivity.
    float moveTypeSensitivity = 0.5f;
    // Split touch-up into after-drag and no-drag.
    bool useDragRestriction = false;
    // Fraction of the screen size beyond which a touch is a drag.
    float dragTreshold = 0.1f;
    // Longest hold that still counts as a tap, seconds.
    float TapTreshold = 0.1f;
    // Longest swipe, seconds.
    float swipeMaxDuration = 1.0f;
    // Shortest swipe, pixels.
    float swipeMinLength = 500.0f;
};

}  // namespace ZandorTools::TouchInput
