#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A soft dark disc on the floor under a point of a character (its hips), the cheap shadow that
// keeps a fighter grounded. The disc lies flat at `floorHeight` under the target's position,
// and shrinks and fades as the target rises above `restHeight`: `fadeHeight` higher it is half
// as wide and gone. Drawn by every camera after the opaque scene, while this component is live.
class BlobShadow : public Component {
public:
    // Whose position casts the shadow; none: this component's own object.
    Ref<SceneObject> target;
    // Metres, at the floor (default 0.35).
    float radius = 0.35f;
    // Darkness at the floor, 0..1 (default 0.55).
    float opacity = 0.55f;
    // World height of the floor (default 0).
    float floorHeight = 0.0f;
    // Height of the target above the floor at which the disc is whole (the hips of a standing
    // fighter are about 1 m up). Default 0.
    float restHeight = 0.0f;
    // Rise above restHeight over which the disc fades out (default 2 m; at least 1 cm).
    float fadeHeight = 2.0f;

    // The disc's centre on the floor, its radius and darkness now. A target below the floor
    // counts as on it.
    glm::vec3 DiscCenter() const;
    float DiscRadius() const;
    float DiscOpacity() const;

private:
    // Rise of the target above its rest height, as a share of fadeHeight clamped to 0..1.
    float Rise() const;
    glm::vec3 TargetPosition() const;
};

}  // namespace Engine
