/*
 * Carries out one switch between two managed cameras and reports its end. Play hands the blend
 * settings to the manager's blend controller, swaps the cameras' priorities and lets EndOfBlend
 * wait out the duration before Finish calls the callback. Kill is the early way out. As the
 * callback may destroy the transition, Finish and Kill call a copy of it as their last step.
 * UpdateDuration works on the controller's active blend instead of on the fields of this object.
 */
#include "zandortools/CameraManager/Transition.h"

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/CameraManager/ManagedCamera.h"

namespace ZandorTools::CameraManager {

namespace {
void SetPriority(ManagedCamera& camera, int priority) {
    if (Engine::VirtualCamera* virtualCamera = camera.virtualCamera.Get();
        virtualCamera != nullptr) {
        virtualCamera->Priority(priority);
    }
}
}  // namespace

// The other slot's handle is not taken over, so two transitions never hold the same routine.
// Assigning a slot to itself stops its routine as well.
Transition::RoutineSlot& Transition::RoutineSlot::operator=(const RoutineSlot& other) {
    (void)other;
    // The routine belongs to the transition being overwritten: it ends with it.
    Stop();
    return *this;
}

void Transition::RoutineSlot::Stop() {
    if (handle.IsNone()) {
        return;
    }
    // Destructors also come through here, possibly when no application is left; then only the
    // handle is dropped.
    if (Engine::Application* app = Engine::Application::CurrentOrNull(); app != nullptr) {
        app->Routines().Stop(handle);
    }
    handle = {};
}

Transition Transition::Create(float duration, BlendStyle style) {
    Transition transition;
    transition.duration = duration;
    transition.style = style;
    return transition;
}

Transition Transition::Create(float duration, Engine::AnimationCurve curve) {
    Transition transition;
    transition.duration = duration;
    transition.style = BlendStyle::Custom;
    transition.curve = std::move(curve);
    return transition;
}

bool Transition::IsRunning() const {
    Engine::Application* app = Engine::Application::CurrentOrNull();
    return app != nullptr && !routine_.handle.IsNone() &&
           app->Routines().IsRunning(routine_.handle);
}

void Transition::Play(ManagedCamera* out, ManagedCamera* in, std::function<void()> callback) {
    managedCameraOut_ = out;
    managedCameraIn_ = in;
    callback_ = std::move(callback);
    progression_ = 0.0f;
    isKilled_ = false;

    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr) {
        if (Engine::CameraBlendController* controller = manager->BlendController();
            controller != nullptr) {
            // Set before the priorities change, so the new blend is in place when the switch
            // becomes visible to the virtual cameras.
            controller->defaultBlend = Engine::CameraBlendDefinition(style, duration, curve);
        }
    }
    // Out goes before in: if both are the same camera, it ends up active with priority 1 rather
    // than switched off.
    if (out != nullptr) {
        out->Deactivate();
        SetPriority(*out, -1);
    }
    if (in != nullptr) {
        in->Activate(false);
        SetPriority(*in, 1);
    }
    // A blend of no duration ends at once, as the routine would before its first wait; keeping
    // it out of the routine means StartRoutine never runs the callback, which may replace (and
    // so destroy) this very transition.
    if (out != nullptr && in != nullptr && manager != nullptr && duration > 0.0f) {
        // A replay must end the earlier wait first, or two routines would finish the same
        // transition.
        routine_.Stop();
        routine_.handle = manager->StartRoutine(EndOfBlend(this));
        return;
    }
    Finish();
}

// Holds a bare pointer, so the transition must stay alive and in place while this runs; its
// RoutineSlot stops the routine on destruction. The duration is read again every frame, so
// changing that field moves the end.
Engine::Routine Transition::EndOfBlend(Transition* self) {
    float elapsed = 0.0f;
    // Summed frame steps round: a blend of 30 frames' length must end on the 30th frame.
    constexpr float tolerance = Engine::CameraBlend::CompletionTolerance;
    while (elapsed + tolerance < self->duration) {
        self->progression_ = elapsed / self->duration;
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::UnscaledDeltaTime();
    }
    self->Finish();
}

void Transition::Finish() {
    // Set before the callback runs, so a Kill made from inside it returns early.
    progression_ = 1.0f;
    // Called from a copy: the callback may start another switch, which destroys this
    // transition; nothing of it is touched afterwards.
    std::function<void()> call = callback_;
    if (call) {
        call();
    }
}

void Transition::Kill(bool callback) {
    if (!(progression_ < 1.0f)) {
        return;
    }
    // The routine is stopped and the flag set before the callback: Finish can then no longer call
    // it a second time, and no member is written after it.
    routine_.Stop();
    isKilled_ = true;
    if (callback) {
        std::function<void()> call = callback_;
        if (call) {
            call();
        }
    }
}

void Transition::UpdateDuration(float newDuration, UpdateDurationTypes type) {
    CameraManager* manager = CameraManager::Instance();
    Engine::CameraBlendController* controller =
        manager != nullptr ? manager->BlendController() : nullptr;
    Engine::CameraBlend* blend = controller != nullptr ? controller->ActiveBlend() : nullptr;
    if (blend == nullptr || blend->IsComplete()) {
        return;
    }
    // The new duration is compared with the time left, not with the old length. At 1.5 s into a 2
    // s blend 0.5 s is left, so Shorter refuses 1 s and Longer accepts it; an equal value passes
    // both.
    const float remaining = blend->Duration() - blend->TimeInBlend();
    const bool apply = type == UpdateDurationTypes::Both ||
                       (type == UpdateDurationTypes::Shorter && newDuration <= remaining) ||
                       (type == UpdateDurationTypes::Longer && newDuration >= remaining);
    if (!apply) {
        return;
    }
    const float oldDuration = blend->Duration();
    // Rescales the elapsed time so that the view does not jump: 0.5 s into a 2 s blend is 0.25,
    // which becomes 1 s into a new 4 s blend. A blend of no length counts as complete.
    const float fraction = oldDuration > 0.0f ? blend->TimeInBlend() / oldDuration : 1.0f;
    blend->TimeInBlend(fraction * newDuration);
    blend->Duration(newDuration);
}

}  // namespace ZandorTools::CameraManager
