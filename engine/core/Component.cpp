/*
 * Supplies the default per-frame hooks, which mark themselves idle, and passes enable changes and
 * routine calls on to the current Application.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Component::FixedUpdate() {
    idleHooks_ |= IdleFixedUpdate;
}

void Component::Update() {
    idleHooks_ |= IdleUpdate;
}

void Component::LateUpdate() {
    idleHooks_ |= IdleLateUpdate;
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::Enabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Stored before the sync, so SyncComponent already sees the new value.
    enabled_ = value;
    Application::Current().SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not enabled_, so a disabled component on an active object can still start
    // routines.
    if (!owner_->ActiveInHierarchy()) {
        Log::Error("Routine could not be started because the object " + owner_->Name() +
                   " is inactive");
        return {};
    }
    if (IsPendingDestroy()) {
        return {};
    }
    // The Id passed here is what StopAllRoutines later uses to find this component's routines.
    return Application::Current().Routines().Start(std::move(routine), Id());
}

void Component::StopRoutine(RoutineHandle handle) {
    Application::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Application::Current().Routines().StopAllOwnedBy(Id());
}

}  // namespace Engine
