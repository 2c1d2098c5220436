/*
 * Sorts the running application's live components into per-kind lists for drawing and answers what
 * light and which cameras apply to them. Collect has to run first in a frame: it rebuilds the
 * lists and picks the sun that SunDirection and SunRadiance then read. Both fall back to
 * RenderSettings when no light was found. The kind table is kept between calls, so a component
 * type is classified once and looked up afterwards.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

void RenderScene::Collect() {
    // Cleared before the application check, so that pointers from an earlier call do not linger
    // when nothing is running.
    meshes_.clear();
    shadows_.clear();
    particles_.clear();
    lines_.clear();
    cameras_.clear();
    sun_ = nullptr;
    Application* app = Application::CurrentOrNull();
    if (app == nullptr) {
        return;
    }
    for (Component* component : app->ComponentsInOrder()) {
        // The null test must come first, as the other two dereference the component.
        if (component == nullptr || !component->IsActiveAndEnabled() ||
            component->IsPendingDestroy()) {
            continue;
        }
        // The kind comes from the component's dynamic type, which is what entitles each case to a
        // static_cast.
        switch (kinds_.Of(*component)) {
            case RenderKindTable::Kind::Mesh:
                meshes_.push_back(static_cast<MeshRenderer*>(component));
                break;
            case RenderKindTable::Kind::Shadow:
                shadows_.push_back(static_cast<BlobShadow*>(component));
                break;
            case RenderKindTable::Kind::Particles:
                particles_.push_back(static_cast<ParticleSystem*>(component));
                break;
            case RenderKindTable::Kind::Line:
                lines_.push_back(static_cast<LineRenderer*>(component));
                break;
            case RenderKindTable::Kind::Camera:
                cameras_.push_back(static_cast<Camera*>(component));
                break;
            case RenderKindTable::Kind::Light:
                // The first live light in component order wins; later ones are ignored.
                if (sun_ == nullptr) {
                    sun_ = static_cast<const Light*>(component);
                }
                break;
            case RenderKindTable::Kind::Other:
                break;
        }
    }
    // Texture targets first, so that the screen's cameras (and the UI) can show what they
    // rendered this very frame; equal depths keep creation order. An insertion sort: stable,
    // and unlike std::stable_sort it needs no buffer for the handful of cameras there are.
    auto before = [](const Camera* a, const Camera* b) {
        // The target outranks depth: a texture camera at depth 5 still precedes a screen camera at
        // depth −1.
        const bool aTexture = a->targetTexture != nullptr;
        const bool bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) {
            return aTexture;
        }
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < cameras_.size(); ++i) {
        Camera* moving = cameras_[i];
        size_t j = i;
        // Moves past a neighbour only when strictly before it, which keeps ties in order. Screen
        // cameras A and B at depth 0 followed by texture camera T end up as T, A, B.
        for (; j > 0 && before(moving, cameras_[j - 1]); --j) {
            cameras_[j] = cameras_[j - 1];
        }
        cameras_[j] = moving;
    }
}

glm::vec3 RenderScene::SunDirection() const {
    if (sun_ != nullptr) {
        return sun_->Direction();
    }
    const RenderSettings* settings = RenderSettings::Find();
    // Find may return null, in which case a temporary RenderSettings supplies the default value.
    const glm::vec3 direction =
        settings != nullptr ? settings->defaultSunDirection : RenderSettings{}.defaultSunDirection;
    const float length = glm::length(direction);
    // The setting can be changed to any vector, so it is normalized here; one too short to have a
    // direction becomes straight down.
    return length > 1e-6f ? direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

glm::vec3 RenderScene::SunRadiance() const {
    if (sun_ != nullptr) {
        return sun_->Radiance();
    }
    const RenderSettings* settings = RenderSettings::Find();
    const Color color =
        settings != nullptr ? settings->defaultSunColor : RenderSettings{}.defaultSunColor;
    // Alpha is dropped; the colour is used as it stands, with no separate intensity.
    return glm::vec3(color.r, color.g, color.b);
}

bool RenderScene::Sees(const Camera& camera, const Component& component) {
    const int layer = component.Owner().Layer();
    // Shifting a 32-bit value by 32 or more is undefined, so a layer outside 0 to 31 is seen by no
    // camera. Layer 3 tests bit value 8.
    if (layer < 0 || layer > 31) {
        return false;
    }
    return (camera.cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace Engine
