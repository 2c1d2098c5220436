#pragma once

namespace Engine {
class Animator;
class AnimatorController;
class AssetRegistry;
class SceneObject;
}  // namespace Engine

namespace Content {

// The combo counter's animation, played by an engine Animator on the counter's label: hidden
// until the first hit; the trigger "Hit" pops the label in (from 1.5 × its size back to 1 in
// 0.16 s, fully visible), again on every hit; "End" fades it out over 0.4 s while it swells a
// little. The animator runs on real time, so the knock-out's slow motion leaves it brisk.
//
// The label's alpha is driven through an alpha group on its object (the clips' "alpha" curve);
// its size through the object's local scale.
//
// The controller and its clips are data assets of the registry given (found by name, created
// when missing): "ComboTextController", "ComboTextHidden", "ComboTextPop", "ComboTextFade".
class ComboTextAnimation {
public:
    static constexpr const char* HitTrigger = "Hit";
    static constexpr const char* EndTrigger = "End";
    static constexpr const char* ControllerName = "ComboTextController";

    ComboTextAnimation() = delete;

    // The controller, owned by `registry`.
    static const Engine::AnimatorController& Controller(Engine::AssetRegistry& registry);
    // Adds the animator (and the alpha group it drives) to the label's object, starting hidden.
    static Engine::Animator& Attach(Engine::SceneObject& label, Engine::AssetRegistry& registry);
};

}  // namespace Content
