#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace App {

class SandboxFighter;
class SandboxHud;
class SparringDirector;

// The scene the program shows until the fight exists: an arena (floor, a wall at each end of
// the fight line, pillars, a sky and a sun), two segmented ragdoll fighters sparring, the
// toolkit's camera manager blending from a wide view to the gameplay view that frames them,
// and the interface with every engine widget. The same scene runs in the window and headless.
class Sandbox {
public:
    // Builds the scene in the running Application (booted, with no scene content yet).
    static Sandbox Build();

    // The screen positions of every drawn bone of both fighters and the rectangles of the
    // widgets, as JSON (screen pixels, origin bottom-left), for checks on a screenshot of
    // `frame`. Written atomically; false (logged) on failure.
    bool WriteScreenshotInfo(const std::string& path, uint64_t frame) const;
    // One line of what happened so far, for the headless report.
    std::string Summary() const;

    Engine::Ref<SandboxFighter> red;
    Engine::Ref<SandboxFighter> blue;
    Engine::Ref<SandboxHud> hud;
    Engine::Ref<SparringDirector> director;
    Engine::Ref<Engine::Camera> camera;
};

}  // namespace App
