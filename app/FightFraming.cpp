#include "app/FightFraming.h"

#include <algorithm>
#include <cmath>

#include "app/SandboxFighter.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace App {

namespace {

glm::vec3 HipsOf(const SandboxFighter& fighter) {
    const Engine::SceneObject* hips = fighter.HipsBody();
    return hips != nullptr ? hips->GetTransform().Position()
                           : fighter.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void FightFraming::Snap() {
    Place(1.0f);
}

void FightFraming::LateUpdate() {
    // Real time: the view keeps up in slow motion too.
    const float deltaTime = Engine::Time::UnscaledDeltaTime();
    Place(1.0f - std::exp(-5.0f * deltaTime));
}

void FightFraming::Place(float blend) {
    const SandboxFighter* a = left.Get();
    const SandboxFighter* b = right.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    const glm::vec3 hipsA = HipsOf(*a);
    const glm::vec3 hipsB = HipsOf(*b);
    glm::vec3 middle = (hipsA + hipsB) * 0.5f;
    middle.y = 1.0f;  // look at the body, not at a fallen fighter's hips
    const float separation = std::abs(hipsA.z - hipsB.z);
    const float distance = 4.4f + 3.2f * std::clamp(zoom, 0.0f, 1.0f) + 0.9f * separation;
    // From the +x side, where the screen's right is +z: the fighter on the lower z (the
    // player) shows on the left.
    const glm::vec3 target = middle + glm::vec3(distance, 0.55f, 0.0f);
    Engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position() + (target - transform.Position()) * blend;
    const glm::quat look =
        Engine::Rotation::LookRotation(middle + glm::vec3(0.0f, 0.1f, 0.0f) - position);
    transform.SetPositionAndRotation(position, look);
}

}  // namespace App
