/*
 * Gives access to the scene-wide settings and evaluates their ambient and fog formulas; Get needs
 * a running application, while Find returns null without one.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"

namespace Engine {

RenderSettings& RenderSettings::Get() {
    return Application::Current().GetSystem<RenderSettings>();
}

RenderSettings* RenderSettings::Find() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<RenderSettings>() : nullptr;
}

glm::vec3 RenderSettings::AmbientFor(glm::vec3 normal) const {
    // A vertical wall (normal.y = 0) gets 0.5, an even mix.
    const float up = std::clamp(normal.y * 0.5f + 0.5f, 0.0f, 1.0f);
    const glm::vec3 sky(ambientSky.r, ambientSky.g, ambientSky.b);
    const glm::vec3 ground(ambientGround.r, ambientGround.g, ambientGround.b);
    return ground + (sky - ground) * up;
}

float RenderSettings::FogAmount(float distance) const {
    if (!fog || !std::isfinite(distance)) {
        return 0.0f;
    }
    const float range = fogEnd - fogStart;
    // A tiny, negative or NaN range becomes a hard step at fogStart instead of a division.
    if (!(range > 1e-4f)) {
        return distance >= fogStart ? 1.0f : 0.0f;
    }
    // With the defaults, 57.5 m gives 32.5 / 65 = 0.5.
    return std::clamp((distance - fogStart) / range, 0.0f, 1.0f);
}

}  // namespace Engine
