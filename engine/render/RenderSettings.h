#pragma once

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/render/Skybox.h"

namespace Engine {

// The look of the whole scene that no single object owns: the sky, the ambient light, the
// distance fog, and the sun used when the scene has no Light. One per Application (reset with
// it); game code switches the sky when a world changes.
class RenderSettings final : public EngineSystem {
public:
    // The settings of the running Application, created on first use.
    static RenderSettings& Get();
    static RenderSettings* Find();

    // The sky drawn by cameras that clear to the sky (a copy of the asset given).
    Skybox skybox;
    void Sky(const Skybox& sky) { skybox = sky; }

    // Light that reaches every surface whatever it faces: `ambientSky` on surfaces facing up,
    // `ambientGround` on those facing down, blended between. Defaults: a soft blue-grey over a
    // darker warm grey.
    Color ambientSky{0.46f, 0.50f, 0.58f, 1.0f};
    Color ambientGround{0.26f, 0.24f, 0.22f, 1.0f};

    // Distance fog towards the sky's horizon colour: none up to fogStart metres from the
    // camera, full at fogEnd. Default on, 25 to 90 m.
    bool fog = true;
    float fogStart = 25.0f;
    float fogEnd = 90.0f;

    // The sun when no Light is live: unit direction the light travels in and its colour.
    glm::vec3 defaultSunDirection = glm::normalize(glm::vec3(0.35f, -0.85f, 0.40f));
    Color defaultSunColor{1.0f, 0.96f, 0.88f, 1.0f};

    // Ambient light for a surface facing `normal` (unit), as the renderer computes it.
    glm::vec3 AmbientFor(glm::vec3 normal) const;
    // Fog share (0 none .. 1 full) at `distance` metres from the camera.
    float FogAmount(float distance) const;
};

}  // namespace Engine
