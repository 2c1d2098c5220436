#pragma once

#include <glm/glm.hpp>

#include "zandortools/Menus/Transition.h"

namespace ZandorTools::Menus {

// Slides the body's anchored position from `_from` to `_to`, both fractions of the body's own
// width and height ((0, −1) is one body-height below its place), over `_duration` seconds of
// real time. The body's size is measured once, when the transition starts.
class Move : public Transition {
public:
    using Transition::Transition;

    // Seconds, default 0.25.
    float _duration = 0.25f;
    // Progress to factor; none = linear. Unclamped: an overshooting curve overshoots.
    Curve _curve;
    // Fractions of the body size, defaults (0, 0).
    glm::vec2 _from{0.0f, 0.0f};
    glm::vec2 _to{0.0f, 0.0f};

    void Play(Menu& menu, Callback callback = {}) const override;
    void SetToFrom(Menu& menu) const override;
    void SetToTo(Menu& menu) const override;

    // The routine over `rect`: from × size and to × size measured at once, position := start,
    // then every frame the unclamped interpolation, then position := end and `onEnd`.
    static Engine::Routine Moving(Engine::Ref<Engine::RectTransform> rect, float duration,
                                  glm::vec2 from, glm::vec2 to, Curve curve, Callback onEnd = {});
};

}  // namespace ZandorTools::Menus
