#include "engine/render/Skybox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Skybox::ColorAt(glm::vec3 direction) const {
    const float length = glm::length(direction);
    const float elevation = length > 1e-6f && std::isfinite(length)
                                ? std::clamp(direction.y / length, -1.0f, 1.0f)
                                : 0.0f;
    // The same curve as the sky shader: 1 − (1 − |e|)^sharpness away from the horizon.
    const float t = 1.0f - std::pow(1.0f - std::abs(elevation), std::max(0.01f, sharpness));
    return Color::LerpUnclamped(horizon, elevation >= 0.0f ? top : bottom, t);
}

}  // namespace Engine
