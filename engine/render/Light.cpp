/*
 * Turns the object's orientation and the light's settings into shading inputs.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 Light::Direction() const {
    const glm::vec3 forward = GetTransform().Forward();
    const float length = glm::length(forward);
    // A forward axis of almost no length cannot be normalised, so the light points straight down.
    return length > 1e-6f ? forward / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

glm::vec3 Light::Radiance() const {
    const float scale = std::max(0.0f, intensity);
    return glm::vec3(color.r, color.g, color.b) * scale;
}

}  // namespace Engine
