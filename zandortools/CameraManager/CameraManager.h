#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "zandortools/CameraManager/ManagedCamera.h"
#include "zandortools/CameraManager/Shake.h"
#include "zandortools/CameraManager/Transition.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace ZandorTools::CameraManager {

// Switches the view between named managed cameras with blended transitions, and overlays
// camera shakes. A component singleton (default attribute: one instance, created on first use,
// kept across scene loads) on the real camera's object, next to the Camera and its
// CameraBlendController.
//
// The virtual-camera system does the blending: the manager makes the target camera live by
// giving it priority 1 (all others −1) and sets the controller's default blend to the
// transition's before each switch. Shakes run in a list shared by the whole application (reset
// with it); each frame, in the camera stage right after the blend has placed the camera, the
// running shakes are combined into the camera's view matrix.
//
// Members named after the types they deal in (Transition, ManagedCamera, Camera) hide those
// names inside this class; the types are spelled with their namespace here.
class CameraManager : public ZandorTools::Core::DesignPatterns::Singleton<CameraManager> {
public:
    using Callback = std::function<void()>;
    using BlendStyle = Engine::CameraBlendDefinition::Style;
    using TransitionType = ZandorTools::CameraManager::Transition;
    using ManagedCameraType = ZandorTools::CameraManager::ManagedCamera;

    // The real camera and its blend controller; taken from this object when not set.
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::CameraBlendController> blendController;
    // Used by cameras without a transition of their own (not owned; may be null).
    const TransitionType* defaultTransition = nullptr;

    Engine::Camera* Camera();
    Engine::CameraBlendController* BlendController();
    const TransitionType* DefaultTransition() const { return defaultTransition; }
    void DefaultTransition(const TransitionType* value) { defaultTransition = value; }
    ManagedCameraType* CurrentManagedCamera() const { return currentManagedCamera_.Get(); }
    // The copy playing (or last played) the current switch; null before the first.
    TransitionType* CurrentTransition() const { return currentTransition_.get(); }
    // The registered cameras, in registration order.
    const std::vector<Engine::Ref<ManagedCameraType>>& ManagedCamera() const {
        return managedCameras_;
    }

    // The registered camera whose scene object is called `name`, the most recently registered
    // first. Logs "Unable to find camera <name>!" and returns null when there is none.
    ManagedCameraType* GetManagedCamera(std::string_view name) const;
    // The camera at that registration index. Logs "Unable to find camera at index <index>!" and
    // returns null when out of range.
    ManagedCameraType* GetManagedCamera(int index) const;
    void AddManagedCamera(ManagedCameraType& managedCamera);
    void RemoveManagedCamera(ManagedCameraType& managedCamera);

    // Makes `target` the live camera with a copy of `transition`; `callback` runs when the
    // blend has finished (real time), at once for the first switch. No effect (and no callback)
    // when `target` is null or already live. A running switch is killed without its callback.
    void Transition(ManagedCameraType* target, const TransitionType& transition,
                    Callback callback = {});
    // The same with a new transition of `duration` seconds (ease in-out, or `style`, or the
    // custom style with `curve`).
    void Transition(ManagedCameraType* target, float duration, Callback callback = {});
    void Transition(ManagedCameraType* target, float duration, BlendStyle style,
                    Callback callback = {});
    void Transition(ManagedCameraType* target, float duration, const Engine::AnimationCurve& curve,
                    Callback callback = {});

    // Transitions whose duration is DurationFromSpeed(target, speed, maxDuration); maxDuration
    // defaults to no limit, the style to ease in-out.
    void TransitionBySpeed(ManagedCameraType* target, float speed, Callback callback = {});
    void TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraType* target, float speed, BlendStyle style,
                           Callback callback = {});
    void TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                           BlendStyle style, Callback callback = {});
    void TransitionBySpeed(ManagedCameraType* target, float speed,
                           const Engine::AnimationCurve& curve, Callback callback = {});
    void TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                           const Engine::AnimationCurve& curve, Callback callback = {});

    // min(distance from this object to the target's virtual camera / speed, maxDuration), in
    // seconds. A speed that is not positive cannot cover a distance: logs a warning and
    // answers maxDuration when finite, else 0. A null target answers 0.
    float DurationFromSpeed(const ManagedCameraType* target, float speed,
                            float maxDuration = std::numeric_limits<float>::infinity()) const;

    // Forwards to the current transition's UpdateDuration (nothing before the first switch).
    void UpdateCurrentTransitionDuration(float duration, TransitionType::UpdateDurationTypes type);

    // Plays a copy of `shake` and returns it (shared with the running list until it is done).
    std::shared_ptr<Shake> ShakePlay(const Shake& shake);
    // A looping shake.
    std::shared_ptr<Shake> ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                     glm::vec3 moveExtent, glm::vec3 rotateExtent, float speed);
    // A one-shot shake of `duration` seconds.
    std::shared_ptr<Shake> ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                     glm::vec3 moveExtent, glm::vec3 rotateExtent, float speed,
                                     float duration);
    // Stop(immediate) on every running shake.
    void ShakeStopAll(bool immediate);
    // The running shakes, oldest first (shared by the whole application).
    static const std::vector<std::shared_ptr<Shake>>& Shakes();

    // The per-frame shake pass (run by the camera stage after the blends): combines the running
    // shakes from the newest to the oldest, drops the finished ones (handing the view back to
    // the camera's transform), and while any runs sets the camera's world-to-camera matrix to
    // the combination × scale(1, 1, −1) × this object's world-to-local matrix.
    void ApplyShakes();

protected:
    void Awake() override;

private:
    static std::vector<std::shared_ptr<Shake>>& ShakeList();

    // Shared so that a switch being played stays alive even if a hook it triggers (a camera's
    // OnEnable, an instant callback) starts another switch that replaces it.
    std::shared_ptr<TransitionType> currentTransition_;
    Engine::Ref<ManagedCameraType> currentManagedCamera_;
    std::vector<Engine::Ref<ManagedCameraType>> managedCameras_;
    // Counts switches, so a switch started from inside another's callback is not overwritten.
    uint64_t transitionSerial_ = 0;
};

}  // namespace ZandorTools::CameraManager
