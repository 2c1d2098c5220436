#pragma once

#include <glm/glm.hpp>

namespace ZandorTools::TouchInput {

// One finger as the TouchManager follows it from its down to its release. Positions are screen
// pixels (origin bottom-left, y up).
struct FingerTouch {
    // The platform's finger identifier (Engine::Touch::fingerId).
    int id = 0;
    glm::vec2 current{0.0f};
    // The position one frame before `current`.
    glm::vec2 previous{0.0f};
    // Where the finger went down.
    glm::vec2 start{0.0f};
    // Seconds of game time held since the down.
    float holdDuration = 0.0f;
    // Whether the finger is over a UI element.
    bool isOverUI = false;

    glm::vec2 delta() const { return current - previous; }
    glm::vec2 diff() const { return current - start; }
};

}  // namespace ZandorTools::TouchInput
