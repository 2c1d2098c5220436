/*
 * Moves one coin from its chest to the currency display and then removes it. Enabling the
 * component starts a routine that fixes the start, middle and end points once, travels start to
 * middle in a straight line, then middle to end under the panel's curve. Every step waits for the
 * next frame, so the panel singleton is fetched again during the flight. The balance is not
 * touched here.
 */
#include "zandortools/Chestroom/AnimatedCurrency.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "zandortools/Chestroom/ChestroomManager.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Chestroom {

namespace {

constexpr float PopLift = 0.1f;

glm::vec3 Target() {
    const ChestroomManager* manager = ChestroomManager::Instance();
    if (const Engine::Camera* camera = manager != nullptr ? manager->chestroomCam.Get() : nullptr;
        camera != nullptr) {
        // A camera at local z −10 gives 10, its distance from the z = 0 plane of its parent.
        return ZandorTools::Currency::CurrencyManager::GetCurrencyAnimationTargetPosition(
            *camera, -camera->Owner().GetTransform().LocalPosition().z);
    }
    if (ChestroomPanelController::coinTarget) {
        return ChestroomPanelController::coinTarget();
    }
    const glm::vec2 icon =
        ZandorTools::Currency::CurrencyManager::GetCurrencyAnimationTargetUiPosition();
    return {icon.x, icon.y, 0.0f};
}

}  // namespace

void AnimatedCurrency::OnEnable() {
    StartRoutine(Fly());
}

Engine::Routine AnimatedCurrency::Fly() {
    const ChestroomPanelController* panel = ChestroomPanelController::Instance();
    const glm::vec3 start = (panel != nullptr ? panel->CurrentAnimatedCurrencyPopPosition()
                                              : Owner().GetTransform().Position()) +
                            glm::vec3(0.0f, 0.0f, PopLift);
    const glm::vec3 end = Target();
    const glm::vec3 middle = start + glm::vec3(Engine::Random::Range(-spread, spread),
                                               Engine::Random::Range(-spread, spread), 0.0f);
    Engine::Transform& transform = Owner().GetTransform();

    const float popSeconds = Engine::Random::Range(0.3f, 0.4f);
    for (float t = 0.0f; t <= popSeconds; t += Engine::Time::DeltaTime()) {
        transform.Position(start + (middle - start) * std::clamp(t / popSeconds, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    // The loop ends on the first t past popSeconds, so its last position usually falls short. With
    // 0.35 s and 0.1 s frames it stops at 0.3, about 86% of the way, and this closes the gap.
    transform.Position(middle);
    co_await Engine::NextFrame{};

    const float flightSeconds = Engine::Random::Range(0.3f, 0.6f);
    for (float t = 0.0f; t <= flightSeconds; t += Engine::Time::DeltaTime()) {
        panel = ChestroomPanelController::Instance();
        const float f = panel != nullptr ? panel->animatedCurrencyCurve.Evaluate(t / flightSeconds)
                                         : t / flightSeconds;
        // The clamp cuts off any overshoot in the curve, so the coin stays on the segment between
        // middle and end.
        transform.Position(middle + (end - middle) * std::clamp(f, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
    transform.Position(end);
    Engine::Destroy(&Owner());
}

}  // namespace ZandorTools::Chestroom
