#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace Engine {

class AnimationClip;

// Values as authored content numbers them.
enum class AnimatorControllerParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // The value an animator starts with (the one matching `type` is used).
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or a trigger (a trigger passes If while it is set); Greater, Less,
// Equals and NotEqual compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition to the state named `destination` of the same layer. It fires when all its
// conditions hold and, with `hasExitTime`, at the moment the current state's normalized time
// passes `exitTime` (every cycle when exitTime < 1, once otherwise). Triggers that a transition
// tests are consumed when it fires.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // Cross-fade length in seconds of animator time (0: switch at once). Default 0.1.
    float duration = 0.1f;
    // Normalized time at which the destination starts.
    float offset = 0.0f;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: false keeps it from restarting the state the layer is already
    // in (or heading to). Default true.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0.0f);
};

// A state plays one clip. A state without a clip holds the pose below it and lasts 1 s.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    // Playback rate (1 = the clip's own speed; negative plays backwards).
    float speed = 1.0f;
    // Overrides the clip's loop flag when set.
    std::optional<bool> loop;
    std::vector<AnimatorStateTransition> transitions;

    // The reference is valid until the next transition is added to this state.
    AnimatorStateTransition& AddTransition(std::string destination);
};

// Layers are evaluated in order; each one after the first overrides what is below it, blended
// by its weight, on the transforms and curves its clips animate.
struct AnimatorControllerLayer {
    std::string name;
    // Weight an animator starts with (the first layer always counts fully).
    float defaultWeight = 1.0f;
    // Whether OnAnimatorIK is called for this layer (default true).
    bool ikPass = true;
    // Entry state; empty means the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    // Checked before the current state's transitions, and also while a cross-fade runs.
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // References are valid until the next state (or any-state transition) is added.
    AnimatorState& AddState(std::string stateName, const AnimationClip* clip, float speed = 1.0f);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    const AnimatorState* FindState(std::string_view stateName) const;
    AnimatorState* FindState(std::string_view stateName);
};

// The state machine an Animator runs: parameters and layers of states. Content, owned by the
// asset registry (or by the caller, outliving its animators) and shared by every animator that
// plays it. Best edited before it is assigned; see Animator::Rebind() for edits made later.
class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

    AnimatorControllerParameter& AddParameter(std::string name,
                                              AnimatorControllerParameterType type);
    AnimatorControllerParameter& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorControllerParameter& AddInt(std::string name, int defaultValue = 0);
    AnimatorControllerParameter& AddBool(std::string name, bool defaultValue = false);
    AnimatorControllerParameter& AddTrigger(std::string name);

    AnimatorControllerLayer& AddLayer(std::string name);
    // The first layer, created (named "Base Layer") when there is none.
    AnimatorControllerLayer& BaseLayer();

    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    std::vector<AnimatorControllerLayer>& Layers() { return layers_; }
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace Engine
