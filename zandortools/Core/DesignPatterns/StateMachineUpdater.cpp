/*
 * Each engine callback hands its own event to one shared guard, so a callback whose event has no
 * listener ends after the HasListeners check.
 */
#include "zandortools/Core/DesignPatterns/StateMachineUpdater.h"

namespace ZandorTools::Core::DesignPatterns {

namespace {
void InvokeIfHeard(Engine::Event<>& event) {
    if (event.HasListeners()) {
        event.Invoke();
    }
}
}  // namespace

void StateMachineUpdater::Update() {
    InvokeIfHeard(onUpdate_);
}

void StateMachineUpdater::FixedUpdate() {
    InvokeIfHeard(onFixedUpdate_);
}

void StateMachineUpdater::LateUpdate() {
    InvokeIfHeard(onLateUpdate_);
}

}  // namespace ZandorTools::Core::DesignPatterns
