#pragma once

#include <functional>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "zandortools/CameraManager/Transition.h"

namespace ZandorTools::CameraManager {

class CameraManager;

// A named view of the camera manager: sits on a virtual camera's object, registers itself with
// the manager when created, and is found by its scene object's name. The manager makes it live
// (priority 1, object enabled) or not (priority −1, object disabled unless stayActivate).
//
// Lifetime: registered from its creation hook until it is destroyed; the manager keeps only a
// weak handle to it.
class ManagedCamera : public Engine::Component {
public:
    using Callback = std::function<void()>;
    using BlendStyle = Engine::CameraBlendDefinition::Style;

    // This camera's own transition (not owned; an asset of the registry). Null: the manager's.
    const ZandorTools::CameraManager::Transition* defaultTransition = nullptr;
    // In the active set (default true).
    bool activate = true;
    // Keep the scene object enabled while not live (default false).
    bool stayActivate = false;
    // Become live when created (default false).
    bool setCurrentAtAwake = false;
    // The virtual camera of this object; taken from the object when created if not set.
    Engine::Ref<Engine::VirtualCamera> virtualCamera;

    // Switches the view to this camera through the manager with this camera's
    // defaultTransition, else the manager's, else a default Transition (0.5 s, ease in-out).
    void Transition(Callback callback = {});
    void Transition(const ZandorTools::CameraManager::Transition& transition,
                    Callback callback = {});
    void Transition(float duration, Callback callback = {});
    void Transition(float duration, BlendStyle style, Callback callback = {});
    void Transition(float duration, const Engine::AnimationCurve& curve, Callback callback = {});

    // Switches with a duration from the distance to travel: see CameraManager::DurationFromSpeed.
    void TransitionBySpeed(float speed, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, Callback callback = {});
    void TransitionBySpeed(float speed, BlendStyle style, Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, BlendStyle style,
                           Callback callback = {});
    void TransitionBySpeed(float speed, const Engine::AnimationCurve& curve,
                           Callback callback = {});
    void TransitionBySpeed(float speed, float maxDuration, const Engine::AnimationCurve& curve,
                           Callback callback = {});

    // Joins the active set: when not active yet, or when `awake`, calls OnActivate and enables
    // the scene object.
    void Activate(bool awake);
    // Leaves the active set: when active, calls OnDeactivate and, unless stayActivate, disables
    // the scene object.
    void Deactivate();

protected:
    // Registers with the manager, applies stayActivate, sets the virtual camera's priority to
    // −1 and, with setCurrentAtAwake, switches to this camera. Subclasses call it first.
    void Awake() override;
    void OnDestroy() override;

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

private:
    Engine::Ref<ZandorTools::CameraManager::CameraManager> manager_;
};

}  // namespace ZandorTools::CameraManager
