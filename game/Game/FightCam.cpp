#include "game/Game/FightCam.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace Game {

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

glm::vec3 FightCam::FinishPose(const glm::vec3& a, const glm::vec3& b, glm::vec3& lookAt) {
    lookAt = (a + b) * 0.5f;
    const float spread = glm::length(a - b);
    const float distance = std::max(
        FinishMinimumDistance, FinishMinimumDistance * 0.75f + FinishDistancePerUnitApart * spread);
    return lookAt + glm::normalize(FinishDirection) * distance;
}

void FightCam::FrameFinish(const glm::vec3& a, const glm::vec3& b) {
    Engine::SceneObject* view = finishCam.Get();
    if (view == nullptr) {
        return;
    }
    glm::vec3 centre{0.0f};
    const glm::vec3 position = FinishPose(a, b, centre);
    if (!finishPlaced_) {
        finishCentre_ = position;
        finishVelocity_ = glm::vec3(0.0f);
        finishPlaced_ = true;
    } else {
        // Real time: the knock-out slows the game to a tenth, the view keeps up all the same.
        finishCentre_ = Engine::MathUtil::SmoothDamp(finishCentre_, position, finishVelocity_,
                                                     SmoothTime, Engine::MathUtil::Infinity,
                                                     Engine::Time::UnscaledDeltaTime());
    }
    view->GetTransform().Position(finishCentre_);
    const glm::vec3 forward = centre - finishCentre_;
    if (glm::dot(forward, forward) > 1e-6f) {
        view->GetTransform().Rotation(
            glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void FightCam::Update() {
    Engine::SceneObject* a = FighterA.Get();
    Engine::SceneObject* b = FighterB.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (!active) {
        FrameFinish(a->GetTransform().Position(), b->GetTransform().Position());
        return;
    }
    finishPlaced_ = false;
    targetPos = TargetFor(a->GetTransform().Position().z, b->GetTransform().Position().z);
    if (reset) {
        // A new level: jump into place rather than glide from the last fight's framing.
        smoothPos = targetPos;
        velocity = glm::vec3(0.0f);
    } else {
        smoothPos =
            Engine::MathUtil::SmoothDamp(smoothPos, targetPos, velocity, SmoothTime,
                                         Engine::MathUtil::Infinity, Engine::Time::DeltaTime());
    }
    GetTransform().Position({0.0f, smoothPos.y, smoothPos.z});
    if (auto* cam = gameplayCam.Get(); cam != nullptr) {
        cam->GetTransform().LocalPosition({smoothPos.x, 0.0f, 0.0f});
    }
    reset = false;
}

}  // namespace Game
