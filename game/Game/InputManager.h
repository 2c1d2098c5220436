#pragma once

#include <glm/glm.hpp>

#include "zandortools/TouchInput/BaseTouchInput.h"

namespace Game {

// The fight scene's touch receiver. The fight is played with the attack buttons, so every
// gesture it receives is deliberately ignored.
class InputManager : public ZandorTools::TouchInput::BaseTouchInput {
public:
    // Where a pick ray meets the fight plane, and how far along the ray (world units).
    glm::vec3 pickPoint{0.0f};
    float depth = 0.0f;

    void OnDown(const ZandorTools::TouchInput::FingerTouch&) override {}
    void OnHeld(const ZandorTools::TouchInput::FingerTouch&) override {}
    void OnUp(const ZandorTools::TouchInput::FingerTouch&) override {}
    void OnTap(const ZandorTools::TouchInput::FingerTouch&) override {}
    void OnSwipe(const ZandorTools::TouchInput::SwipeInfo&) override {}
};

}  // namespace Game
