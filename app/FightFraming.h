#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace App {

class SandboxFighter;

// Keeps its object (the gameplay view's virtual camera) framing two fighters from the side:
// looking across the fight line at the point between their hips, from far enough back that both
// fit the portrait screen with room for the interface above and below, further back as they
// drift apart. It eases towards that pose so pushes and knock-downs do not jerk the view.
class FightFraming : public Engine::Component {
public:
    Engine::Ref<SandboxFighter> left;
    Engine::Ref<SandboxFighter> right;
    // 0 close .. 1 far (the HUD's zoom slider). Default 0.5.
    float zoom = 0.5f;

    // Puts the camera on its pose at once (no easing).
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    void Place(float blend);
};

}  // namespace App
