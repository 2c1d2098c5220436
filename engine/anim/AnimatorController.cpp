/*
 * Builds a state machine description in memory and searches it by name. The methods that add a
 * parameter, layer, state or transition fill a local value, move it into a vector and return a
 * reference to the stored element, so the caller can set its remaining fields in place. That has
 * to happen before the next sibling is added, since growing the vector can leave the reference
 * dangling. Destinations and condition parameters are kept as plain names, and nothing here checks
 * that they exist or are unique.
 */
#include "engine/anim/AnimatorController.h"

#include <utility>

namespace Engine {

// Returns the transition rather than the new condition, so calls chain: two AddCondition calls in
// one expression leave two entries, and both must hold for the transition to fire.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               std::string parameter,
                                                               float threshold) {
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorStateTransition transition;
    transition.destination = std::move(destination);
    transitions.push_back(std::move(transition));
    return transitions.back();
}

// Only the clip's pointer is kept, so the clip must outlive the state; nullptr is accepted. `loop`
// stays unset, which leaves looping to the clip's own flag.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, const AnimationClip* clip,
                                                 float speed) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = clip;
    state.speed = speed;
    states.push_back(std::move(state));
    return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
    AnimatorStateTransition transition;
    transition.destination = std::move(destination);
    anyStateTransitions.push_back(std::move(transition));
    return anyStateTransitions.back();
}

// The first match wins, so a later state with a duplicate name can't be reached through this
// lookup. The result points into `states` and is invalidated when adding a state reallocates it.
const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
    for (AnimatorState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    parameters_.push_back(std::move(parameter));
    return parameters_.back();
}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorControllerParameter& parameter =
        AddParameter(std::move(name), AnimatorControllerParameterType::Float);
    parameter.defaultFloat = defaultValue;
    return parameter;
}

AnimatorControllerParameter& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorControllerParameter& parameter =
        AddParameter(std::move(name), AnimatorControllerParameterType::Int);
    parameter.defaultInt = defaultValue;
    return parameter;
}

AnimatorControllerParameter& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorControllerParameter& parameter =
        AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
    parameter.defaultBool = defaultValue;
    return parameter;
}

// Takes no default value: `defaultBool` keeps its initial false.
AnimatorControllerParameter& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    layers_.push_back(std::move(layer));
    return layers_.back();
}

// Calling this on an empty controller changes it by adding a layer. Later calls return the front
// layer whatever its name.
AnimatorControllerLayer& AnimatorController::BaseLayer() {
    if (layers_.empty()) {
        return AddLayer("Base Layer");
    }
    return layers_.front();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorControllerParameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace Engine
