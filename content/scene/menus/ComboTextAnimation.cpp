/*
 * Finds or creates, in the given registry, the clips and the state machine that animate a combo
 * label, and connects a label to them. Attach prepares the label's alpha group, asks Controller
 * for the shared state machine and binds the clips' alpha curve to that group, while the scale
 * keys act on the label's own object. After that, the two triggers move the label between its
 * states.
 */
#include "content/scene/menus/ComboTextAnimation.h"

#include <glm/glm.hpp>
#include <memory>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/AlphaGroup.h"

namespace Content {

namespace {

constexpr const char* AlphaField = "alpha";
constexpr const char* HiddenState = "Hidden";
constexpr const char* PopState = "Pop";
constexpr const char* FadeState = "Fade";

// Returns the clip registered under `name`, or creates, fills and registers one. `build` runs on
// creation alone, so a clip already present under that name keeps the keys it has.
const Engine::AnimationClip& Clip(Engine::AssetRegistry& registry, const char* name,
                                  void (*build)(Engine::AnimationClip&)) {
    if (const auto* existing = registry.Find<Engine::AnimationClip>(name); existing != nullptr) {
        return *existing;
    }
    auto clip = std::make_unique<Engine::AnimationClip>(name, 0.0f, false);
    build(*clip);
    return registry.Add(std::move(clip));
}

void BuildHidden(Engine::AnimationClip& clip) {
    clip.Length(0.1f);
    clip.AddScaleKey("", 0.0f, glm::vec3(1.0f));
    clip.SetCurve(AlphaField, Engine::AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
}

void BuildPop(Engine::AnimationClip& clip) {
    // Starts oversized, dips just under full size halfway and settles at 1. BuildFade starts from
    // that same size, so a fade that follows a finished pop begins without a jump.
    clip.AddScaleKey("", 0.0f, glm::vec3(1.5f, 1.5f, 1.0f));
    clip.AddScaleKey("", 0.08f, glm::vec3(0.92f, 0.92f, 1.0f));
    clip.AddScaleKey("", 0.16f, glm::vec3(1.0f));
    // Alpha is 1 from the first instant: a hit 0.2 s into a fade, when alpha is down to 0.5,
    // brings the label back to full strength at once.
    clip.SetCurve(AlphaField, Engine::AnimationCurve::Constant(0.0f, 0.16f, 1.0f));
}

void BuildFade(Engine::AnimationClip& clip) {
    clip.AddScaleKey("", 0.0f, glm::vec3(1.0f));
    clip.AddScaleKey("", 0.4f, glm::vec3(1.15f, 1.15f, 1.0f));
    clip.SetCurve(AlphaField, Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.4f, 0.0f));
}

}  // namespace

const Engine::AnimatorController& ComboTextAnimation::Controller(Engine::AssetRegistry& registry) {
    if (const auto* existing = registry.Find<Engine::AnimatorController>(ControllerName);
        existing != nullptr) {
        return *existing;
    }
    const Engine::AnimationClip& hidden = Clip(registry, "ComboTextHidden", &BuildHidden);
    const Engine::AnimationClip& pop = Clip(registry, "ComboTextPop", &BuildPop);
    const Engine::AnimationClip& fade = Clip(registry, "ComboTextFade", &BuildFade);

    auto controller = std::make_unique<Engine::AnimatorController>(ControllerName);
    controller->AddTrigger(HitTrigger);
    controller->AddTrigger(EndTrigger);
    Engine::AnimatorControllerLayer& layer = controller->BaseLayer();
    layer.ikPass = false;
    layer.defaultState = HiddenState;
    layer.AddState(HiddenState, &hidden);
    layer.AddState(PopState, &pop);
    layer.AddState(FadeState, &fade);
    // Every hit pops the label again, from wherever it is.
    Engine::AnimatorStateTransition& hit = layer.AddAnyStateTransition(PopState);
    // No blend: the oversized first key has to show at once. The transition to itself lets a hit
    // during a running pop restart it.
    hit.duration = 0.0f;
    hit.canTransitionToSelf = true;
    hit.AddCondition(Engine::AnimatorConditionMode::If, HitTrigger);
    Engine::AnimatorStateTransition& end = layer.AddAnyStateTransition(FadeState);
    end.duration = 0.0f;
    // Unlike a hit, a repeated end must not restart the fade, or a half-faded label would flash
    // back to full alpha.
    end.canTransitionToSelf = false;
    end.AddCondition(Engine::AnimatorConditionMode::If, EndTrigger);
    return registry.Add(std::move(controller));
}

Engine::Animator& ComboTextAnimation::Attach(Engine::SceneObject& label,
                                             Engine::AssetRegistry& registry) {
    Engine::AlphaGroup* group = label.GetComponent<Engine::AlphaGroup>();
    if (group == nullptr) {
        group = &label.AddComponent<Engine::AlphaGroup>();
    }
    // Hides the label before the animator has written its first value.
    group->Alpha(0.0f);
    group->BlocksRaycasts(false);
    Engine::Animator& animator = label.AddComponent<Engine::Animator>();
    animator.UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    animator.Controller(&Controller(registry));
    // The callback is kept by the animator, so it holds a Ref instead of the raw pointer and skips
    // the write once the group is gone.
    const Engine::Ref<Engine::AlphaGroup> alpha(group);
    animator.BindCurve(
        AlphaField,
        [alpha](float value) {
            if (Engine::AlphaGroup* target = alpha.Get(); target != nullptr) {
                target->Alpha(value);
            }
        },
        group, 0.0f);
    return animator;
}

}  // namespace Content
