#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZandorTools::Core::DesignPatterns {

// One state of a StateMachineComponent<M> (M the concrete machine class), as a component on the
// machine's own scene object. The machine calls the virtual operations; a state becomes current
// only through the machine's SwitchToState or this state's EnableState / DisableState.
template <class M>
class State : public Engine::Component {
public:
    // The owning machine, null before InitializeState or once the machine is destroyed. Valid
    // for the current call only.
    M* Context() const { return context.Get(); }
    // True between StartState and EndState.
    bool Activate() const { return activate; }

    // Called by the machine when the state is added to it.
    virtual void InitializeState(M& machine) { context = &machine; }
    virtual void StartState() { activate = true; }
    virtual void UpdateState() {}
    virtual void FixedUpdateState() {}
    virtual void LateUpdateState() {}
    virtual void EndState() { activate = false; }

    // Asks the machine to make this state current.
    void EnableState() {
        if (M* machine = context.Get(); machine != nullptr) {
            machine->SwitchToState(this);
        }
    }
    // Asks the machine to leave whatever state is current (this one or another) for none.
    void DisableState() {
        if (M* machine = context.Get(); machine != nullptr) {
            machine->SwitchToState(nullptr);
        }
    }

protected:
    State() = default;

    Engine::Ref<M> context;
    bool activate = false;
};

}  // namespace ZandorTools::Core::DesignPatterns
