/*
 * Moves the camera rig so that it frames both fighters, with damped motion or a snap after reset.
 */
#include "game/Game/FightCam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace Game {

// With a rest x of 12, fighters at 1 and 3 are 2 apart: 12 - 5 + 3 * 2 = 13, midpoint 2. At 1
// apart the sum is 10, so the minimum of 10.46 applies.
glm::vec3 FightCam::TargetFor(float fighterAz, float fighterBz) const {
    const float spread = std::abs(fighterAz - fighterBz);
    return {std::max(MinimumSideDistance,
                     startPos.x - SideDistanceOffset + SideDistancePerUnitApart * spread),
            startPos.y, (fighterAz + fighterBz) * 0.5f};
}

void FightCam::Start() {
    if (const auto* cam = gameplayCam.Get(); cam != nullptr) {
        startPos = cam->GetTransform().Position();
    }
    smoothPos = startPos;
    velocity = glm::vec3(0.0f);
}

void FightCam::Update() {
    Engine::SceneObject* a = FighterA.Get();
    Engine::SceneObject* b = FighterB.Get();
    if (!active || a == nullptr || b == nullptr) {
        return;
    }
    targetPos = TargetFor(a->GetTransform().Position().z, b->GetTransform().Position().z);
    if (reset) {
        // A new level: jump into place rather than glide from the last fight's framing.
        smoothPos = targetPos;
        // SmoothDamp carries velocity between frames; old speed would push the camera off the new
        // target.
        velocity = glm::vec3(0.0f);
    } else {
        smoothPos =
            Engine::MathUtil::SmoothDamp(smoothPos, targetPos, velocity, SmoothTime,
                                         Engine::MathUtil::Infinity, Engine::Time::DeltaTime());
    }
    // The rig takes height and depth, its child camera the side distance.
    GetTransform().Position({0.0f, smoothPos.y, smoothPos.z});
    if (auto* cam = gameplayCam.Get(); cam != nullptr) {
        cam->GetTransform().LocalPosition({smoothPos.x, 0.0f, 0.0f});
    }
    // Reached only with both fighters present, so a requested snap waits for them.
    reset = false;
}

}  // namespace Game
