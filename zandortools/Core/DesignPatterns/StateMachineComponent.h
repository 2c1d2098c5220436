#pragma once

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "zandortools/Core/DesignPatterns/State.h"

namespace ZandorTools::Core::DesignPatterns {

// A small state machine as a component; M is the concrete machine class:
//
//     class FighterStates : public StateMachineComponent<FighterStates> {};
//     class Idle : public State<FighterStates> { ... };
//
// On Awake it collects the State<M> components of its own scene object in component order.
// It starts without a current state and forwards Update, FixedUpdate and LateUpdate to the
// current one. States are held by weak handles: a destroyed state reads as empty in States()
// and is skipped by GetState.
template <class M>
class StateMachineComponent : public Engine::Component {
public:
    using StateType = DesignPatterns::State<M>;

    const std::vector<Engine::Ref<StateType>>& States() const { return states; }
    // The current state, or null. Valid for the current call only.
    StateType* State() const { return state.Get(); }

    // Appends the state and hands it this machine.
    void AddState(StateType* added) {
        if (added == nullptr) {
            return;
        }
        states.emplace_back(added);
        added->InitializeState(static_cast<M&>(*this));
    }
    // Removes the first occurrence; the current state stays current even when it is the one
    // removed.
    void RemoveState(StateType* removed) {
        auto it = std::find_if(states.begin(), states.end(),
                               [removed](const Engine::Ref<StateType>& s) { return s == removed; });
        if (it != states.end()) {
            states.erase(it);
        }
    }

    // The first state whose exact run-time class is `type` (a subclass does not match), or null.
    StateType* GetState(const std::type_info& type) const {
        for (const Engine::Ref<StateType>& ref : states) {
            if (StateType* candidate = ref.Get();
                candidate != nullptr && typeid(*candidate) == type) {
                return candidate;
            }
        }
        return nullptr;
    }
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(typeid(S)));
    }

    // Switches to the state GetState finds; without one nothing changes.
    void SwitchToState(const std::type_info& type) {
        if (StateType* found = GetState(type); found != nullptr) {
            SwitchToState(found);
        }
    }
    template <class S>
    void SwitchToState() {
        SwitchToState(typeid(S));
    }
    // Ends the current state (if any) and starts `next`; nothing happens when `next` is already
    // current. Null leaves the machine without a state.
    void SwitchToState(StateType* next) {
        StateType* current = state.Get();
        if (current == next) {
            return;
        }
        if (current != nullptr) {
            current->EndState();
        }
        state = next;
        if (next != nullptr) {
            next->StartState();
        }
    }

protected:
    StateMachineComponent() = default;

    void Awake() override {
        for (StateType* found : Owner().template GetComponents<StateType>()) {
            AddState(found);
        }
    }
    void Update() override {
        if (StateType* current = state.Get(); current != nullptr) {
            current->UpdateState();
        }
    }
    void FixedUpdate() override {
        if (StateType* current = state.Get(); current != nullptr) {
            current->FixedUpdateState();
        }
    }
    void LateUpdate() override {
        if (StateType* current = state.Get(); current != nullptr) {
            current->LateUpdateState();
        }
    }

    std::vector<Engine::Ref<StateType>> states;
    Engine::Ref<StateType> state;
};

}  // namespace ZandorTools::Core::DesignPatterns
