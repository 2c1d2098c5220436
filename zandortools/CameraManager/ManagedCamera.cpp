/*
 * Ties one virtual camera to the camera manager and lets callers switch to it directly. Awake
 * finds the virtual camera, registers with the manager, settles the active state and may start the
 * first switch; OnDestroy takes the registration back. The Transition and TransitionBySpeed
 * overloads hand this camera to the manager's matching overload, and when there is no manager the
 * request is dropped together with its callback.
 */
#include "zandortools/CameraManager/ManagedCamera.h"

#include "engine/core/SceneObject.h"
#include "zandortools/CameraManager/CameraManager.h"

namespace ZandorTools::CameraManager {

void ManagedCamera::Awake() {
    if (virtualCamera.Get() == nullptr) {
        virtualCamera = Owner().GetComponent<Engine::VirtualCamera>();
    }
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        // Remembered so that OnDestroy unregisters from this same manager without calling
        // Instance(), which could create a new one during teardown.
        manager_ = manager;
        manager->AddManagedCamera(*this);
    }
    if (stayActivate) {
        // Forced, because activate may already be true at this point and an unforced call would
        // then skip both the hook and SetActive.
        Activate(true);
    } else {
        Deactivate();
    }
    if (Engine::VirtualCamera* camera = virtualCamera.Get(); camera != nullptr) {
        // Has to precede the optional switch below: the live camera is the one with priority 1,
        // and lowering it afterwards would undo that switch.
        camera->Priority(-1);
    }
    if (setCurrentAtAwake) {
        Transition();
    }
}

void ManagedCamera::OnDestroy() {
    if (CameraManager* manager = manager_.Get(); manager != nullptr) {
        manager->RemoveManagedCamera(*this);
    }
}

void ManagedCamera::Activate(bool awake) {
    // A repeated call does nothing unless `awake` forces it, so OnActivate runs once per change of
    // state. The hook runs before the object becomes active and while the flag still holds its old
    // value.
    if (!activate || awake) {
        OnActivate();
        Owner().SetActive(true);
    }
    activate = true;
}

void ManagedCamera::Deactivate() {
    if (activate) {
        OnDeactivate();
        // With stayActivate the camera counts as deactivated, and its hook has run, but the scene
        // object stays active.
        if (!stayActivate) {
            Owner().SetActive(false);
        }
    }
    activate = false;
}

void ManagedCamera::Transition(Callback callback) {
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The camera's own transition comes first, then the manager's default, then a
    // default-constructed one.
    const ZandorTools::CameraManager::Transition* chosen = defaultTransition;
    if (chosen == nullptr) {
        chosen = manager->DefaultTransition();
    }
    if (chosen == nullptr) {
        // Passing a temporary is fine, since the manager plays a copy of the transition it
        // receives.
        manager->Transition(this, ZandorTools::CameraManager::Transition(), std::move(callback));
        return;
    }
    manager->Transition(this, *chosen, std::move(callback));
}

void ManagedCamera::Transition(const ZandorTools::CameraManager::Transition& transition,
                               Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->Transition(this, transition, std::move(callback));
    }
}

void ManagedCamera::Transition(float duration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->Transition(this, duration, std::move(callback));
    }
}

void ManagedCamera::Transition(float duration, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->Transition(this, duration, style, std::move(callback));
    }
}

void ManagedCamera::Transition(float duration, const Engine::AnimationCurve& curve,
                               Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->Transition(this, duration, curve, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        // The manager derives the duration from its own distance to this camera. Without a limit
        // or style given, it applies no limit and eases in and out.
        manager->TransitionBySpeed(this, speed, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->TransitionBySpeed(this, speed, maxDuration, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, BlendStyle style, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->TransitionBySpeed(this, speed, style, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration, BlendStyle style,
                                      Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->TransitionBySpeed(this, speed, maxDuration, style, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, const Engine::AnimationCurve& curve,
                                      Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->TransitionBySpeed(this, speed, curve, std::move(callback));
    }
}

void ManagedCamera::TransitionBySpeed(float speed, float maxDuration,
                                      const Engine::AnimationCurve& curve, Callback callback) {
    if (CameraManager* manager = CameraManager::Instance(); manager != nullptr) {
        manager->TransitionBySpeed(this, speed, maxDuration, curve, std::move(callback));
    }
}

}  // namespace ZandorTools::CameraManager
