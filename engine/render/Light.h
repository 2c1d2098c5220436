#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// A directional light (the sun): parallel rays travelling along its object's forward axis
// (+z of the transform), from infinitely far away. The renderer lights the scene with the first
// live Light in hierarchy order; without one it uses RenderSettings' default sun.
class Light : public Component {
public:
    // Default white.
    Color color = Color::White();
    // Multiplies the colour (default 1; 0 switches the light off).
    float intensity = 1.0f;

    // Unit direction the light travels in, in world space.
    glm::vec3 Direction() const;
    // color × intensity (alpha unused).
    glm::vec3 Radiance() const;
};

}  // namespace Engine
