#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// Where a touch is in its life during the current frame.
enum class TouchPhase : uint8_t {
    // The finger went down this frame.
    Began = 0,
    // Held and at a new position since the last frame.
    Moved = 1,
    // Held at the same position as in the last frame.
    Stationary = 2,
    // Lifted this frame; the touch is gone next frame.
    Ended = 3,
    // Lost without a lift (the platform took it away); gone next frame.
    Canceled = 4,
};

// One finger on the screen during the current frame, as Engine::Input reports it.
struct Touch {
    // Small index of the finger, stable while it is down: the lowest one free when it went
    // down (0 for the first finger, and for the mouse when it stands in for a finger).
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 position{0.0f};
    // Pixels moved since the last frame (0 on Began).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // 1 for a single tap; 2, 3... when the finger comes down again quickly near where the
    // last touch of the same finger id ended.
    int tapCount = 1;
    // Unscaled seconds since the touch was last reported (0 on Began).
    float deltaTime = 0.0f;
};

}  // namespace Engine
