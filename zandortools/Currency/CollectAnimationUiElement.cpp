#include "zandortools/Currency/CollectAnimationUiElement.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Core/Extensions/ColorExtensions.h"
#include "zandortools/Currency/CurrencyManager.h"

namespace ZandorTools::Currency {

namespace {

// Each leg of a two-step flight lasts its set duration give or take this many seconds.
constexpr float kLegJitter = 0.2f;
// ...but never less than this.
constexpr float kShortestLeg = 0.1f;
// How far (interface units) the middle point may lie from the start on each axis.
constexpr float kMiddleRange = 300.0f;

float LegDuration(float duration) {
    return std::max(kShortestLeg, duration + Engine::Random::Range(-kLegJitter, kLegJitter));
}

}  // namespace

void CollectAnimationUiElement::Start() {
    if (const Engine::Image* coinImage = image.Get(); coinImage != nullptr) {
        _initImageColor = coinImage->Color();
    }
    Engine::Ref<Engine::RectTransform> rect = rectTransform;
    if (!rect) {
        rect = Owner().GetComponent<Engine::RectTransform>();
    }
    if (!rect) {
        Engine::Log::Warning("[CollectAnimationUiElement] " + Name() +
                             " has no rectangle and cannot fly");
        return;
    }
    if (animationType == AnimationType::TwoSteps) {
        StartRoutine(TwoStepsAnimation(rect));
    } else {
        StartRoutine(DefaultAnimation(rect));
    }
}

Engine::Routine CollectAnimationUiElement::DefaultAnimation(
    Engine::Ref<Engine::RectTransform> rect) {
    const glm::vec2 start = rect->AnchoredPosition();
    const glm::vec2 end = CurrencyManager::GetCurrencyAnimationTargetUiPosition();
    const Engine::Color endColor = Core::Extensions::ColorExtensions::WithAlpha(_initImageColor, 0);
    const auto show = [&](float progress) {
        if (Engine::RectTransform* r = rect.Get(); r != nullptr) {
            r->AnchoredPosition(start + (end - start) * Engine::MathUtil::Clamp01(progress));
        }
        if (Engine::Image* coinImage = image.Get(); coinImage != nullptr) {
            const float weight = Engine::MathUtil::Clamp01(defaultAlphaCurve.Evaluate(progress));
            coinImage->Color(Engine::Color::LerpUnclamped(_initImageColor, endColor, weight));
        }
    };
    float t = 0.0f;
    // Each frame's time is added after its wait: the first pass runs inside Start, which may
    // come during a physics step, whose delta is the physics step rather than a frame's.
    while (t <= defaultDuration) {
        show(t / defaultDuration);
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    // The last frame of the loop may stop short of the end: arrive on the icon, fully faded.
    show(1.0f);
    Engine::Destroy(Owner());
}

Engine::Routine CollectAnimationUiElement::TwoStepsAnimation(
    Engine::Ref<Engine::RectTransform> rect) {
    Engine::Transform& transform = GetTransform();
    const glm::vec2 start = rect->AnchoredPosition();
    const glm::vec2 end = CurrencyManager::GetCurrencyAnimationTargetUiPosition();
    const float offsetX = Engine::Random::Range(-kMiddleRange, kMiddleRange);
    const float offsetY = Engine::Random::Range(-kMiddleRange, kMiddleRange);
    const glm::vec2 middle = start + glm::vec2(offsetX, offsetY);
    const auto place = [&transform](glm::vec2 point) {
        transform.Position(glm::vec3(point, 0.0f));
    };

    float duration = LegDuration(twoStepsDuration1);
    float t = 0.0f;
    while (t <= duration) {
        place(start + (middle - start) * Engine::MathUtil::Clamp01(t / duration));
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    place(middle);
    co_await Engine::NextFrame{};

    t = 0.0f;
    duration = LegDuration(twoStepsDuration2);
    while (t <= duration) {
        place(middle + (end - middle) * Engine::MathUtil::Clamp01(t / duration));
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    place(end);
    Engine::Destroy(Owner());
}

}  // namespace ZandorTools::Currency
