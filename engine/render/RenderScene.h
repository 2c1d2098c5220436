#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/RenderKindTable.h"

namespace Engine {

class BlobShadow;
class Camera;
class Component;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// What the renderer draws this frame: the live mesh renderers, blob shadows, particle systems,
// line renderers, lights and cameras of the running Application, gathered in one pass over its
// components (execution order, then creation order). Components join that list at the engine's
// next merge (before LateUpdate and at the end of every frame), so one added during LateUpdate
// is drawn from the next frame on. The lists keep their capacity, so a steady scene gathers
// without allocating.
//
// Lifetime: the pointers are valid until the next Collect() and only while no object is
// destroyed; the renderer collects and draws within one Render stage.
class RenderScene {
public:
    // Gathers everything live now. Without a running Application the lists are empty.
    void Collect();

    std::span<MeshRenderer* const> Meshes() const { return meshes_; }
    std::span<BlobShadow* const> Shadows() const { return shadows_; }
    std::span<ParticleSystem* const> Particles() const { return particles_; }
    std::span<LineRenderer* const> Lines() const { return lines_; }
    // In drawing order: cameras that render into textures first, then the screen's cameras;
    // within each, lower depth first, then creation order.
    std::span<Camera* const> Cameras() const { return cameras_; }
    // The first live light, or nullptr (then RenderSettings' default sun shines).
    const Light* Sun() const { return sun_; }

    // The light that shades the scene: unit direction it travels in and its colour × intensity,
    // from Sun() or the default sun of RenderSettings.
    glm::vec3 SunDirection() const;
    glm::vec3 SunRadiance() const;

    // Whether `camera` draws `component`: its culling mask has the component's object's layer.
    static bool Sees(const Camera& camera, const Component& component);

private:
    std::vector<MeshRenderer*> meshes_;
    std::vector<BlobShadow*> shadows_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
    std::vector<Camera*> cameras_;
    const Light* sun_ = nullptr;
    RenderKindTable kinds_;
};

}  // namespace Engine
