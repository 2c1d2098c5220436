/*
 * Derives the disc's place, size and darkness from the target's current height on each call,
 * storing nothing.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 BlobShadow::TargetPosition() const {
    const SceneObject* source = target.Get();
    return source != nullptr ? source->GetTransform().Position() : GetTransform().Position();
}

float BlobShadow::Rise() const {
    const float height = TargetPosition().y - floorHeight - restHeight;
    const float fade = std::max(0.01f, fadeHeight);
    // A height that is not finite counts as fully risen, which makes the disc invisible.
    return std::isfinite(height) ? std::clamp(height / fade, 0.0f, 1.0f) : 1.0f;
}

glm::vec3 BlobShadow::DiscCenter() const {
    const glm::vec3 position = TargetPosition();
    return glm::vec3(position.x, floorHeight, position.z);
}

float BlobShadow::DiscRadius() const {
    // With radius 0.35 and Rise() 0.5 this gives 0.35 × 0.75 = 0.2625.
    return std::max(0.0f, radius) * (1.0f - 0.5f * Rise());
}

float BlobShadow::DiscOpacity() const {
    return std::clamp(opacity, 0.0f, 1.0f) * (1.0f - Rise());
}

}  // namespace Engine
