/*
 * Switches between managed cameras and applies shakes to the real camera's view. The Transition
 * and TransitionBySpeed overloads funnel into the one taking a transition object, which kills the
 * running switch, plays a copy of the new one and then records the new current camera. Speed
 * variants first turn distance into a duration. Shakes take a separate path: ShakePlay adds copies
 * to a static list, and the camera stage calls ApplyShakes to combine them and remove finished
 * ones.
 */
#include "zandortools/CameraManager/CameraManager.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ZandorTools::CameraManager {

namespace {

// Runs the manager's shake pass in the camera stage, after the blend controllers (stage order
// 0) have placed the camera, so a shake rides on this frame's blended pose.
class CameraShakeStage final : public Engine::EngineSystem {
public:
    int StageOrder() const override { return 100; }
    void CameraBlend() override {
        // While the manager is gone or disabled the pass is skipped, so running shakes are neither
        // computed nor removed from the list until it is enabled again.
        if (CameraManager* registered = manager.Get();
            registered != nullptr && registered->IsActiveAndEnabled()) {
            registered->ApplyShakes();
        }
    }
    Engine::Ref<CameraManager> manager;
};

}  // namespace

std::vector<std::shared_ptr<Shake>>& CameraManager::ShakeList() {
    static std::vector<std::shared_ptr<Shake>> shakes;
    // Running shakes belong to one run of the application.
    static const bool resetRegistered = [] {
        Engine::Application::RegisterStaticReset([] { shakes.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return shakes;
}

const std::vector<std::shared_ptr<Shake>>& CameraManager::Shakes() {
    return ShakeList();
}

void CameraManager::Awake() {
    Singleton::Awake();
    // Has to come before the stage is pointed at this object, or a refused second manager would
    // take over the shake pass from the first.
    if (IsPendingDestroy()) {
        return;  // a second manager, refused by the singleton
    }
    Camera();
    BlendController();
    Engine::Application::Current().GetSystem<CameraShakeStage>().manager = this;
}

Engine::Camera* CameraManager::Camera() {
    if (camera.Get() == nullptr) {
        camera = Owner().GetComponent<Engine::Camera>();
    }
    return camera.Get();
}

Engine::CameraBlendController* CameraManager::BlendController() {
    if (blendController.Get() == nullptr) {
        blendController = Owner().GetComponent<Engine::CameraBlendController>();
    }
    return blendController.Get();
}

CameraManager::ManagedCameraType* CameraManager::GetManagedCamera(std::string_view name) const {
    // The test compares before it decrements, which lets an unsigned index count down to 0: three
    // cameras are visited as 2, 1, 0, and an empty list ends at once. Going backwards makes the
    // latest of several cameras with the same name win.
    for (size_t i = managedCameras_.size(); i-- > 0;) {
        if (ManagedCameraType* managed = managedCameras_[i].Get();
            managed != nullptr && managed->Owner().Name() == name) {
            return managed;
        }
    }
    Engine::Log::Error("Unable to find camera " + std::string(name) + "!");
    return nullptr;
}

CameraManager::ManagedCameraType* CameraManager::GetManagedCamera(int index) const {
    // The sign is tested first, because a negative index cast to size_t would turn into a large
    // positive one.
    if (index >= 0 && static_cast<size_t>(index) < managedCameras_.size()) {
        if (ManagedCameraType* managed = managedCameras_[static_cast<size_t>(index)].Get();
            managed != nullptr) {
            return managed;
        }
    }
    Engine::Log::Error("Unable to find camera at index " + std::to_string(index) + "!");
    return nullptr;
}

void CameraManager::AddManagedCamera(ManagedCameraType& managedCamera) {
    // Registering a camera again changes nothing: it keeps its single entry and its index.
    for (const auto& registered : managedCameras_) {
        if (registered.Id() == managedCamera.Id()) {
            return;
        }
    }
    managedCameras_.emplace_back(managedCamera);
}

void CameraManager::RemoveManagedCamera(ManagedCameraType& managedCamera) {
    const Engine::ObjectId id = managedCamera.Id();
    // Later cameras move down by one, so an index held by a caller may name another camera
    // afterwards: with the camera at 0 removed, the one at 2 is found at 1.
    std::erase_if(managedCameras_, [id](const auto& registered) { return registered.Id() == id; });
}

void CameraManager::Transition(ManagedCameraType* target, const TransitionType& transition,
                               Callback callback) {
    if (target == currentManagedCamera_.Get() || target == nullptr) {
        return;
    }
    if (currentTransition_) {
        currentTransition_->Kill(false);
    }
    currentTransition_ = std::make_shared<TransitionType>(transition);
    // This local share keeps the object alive through Play when a nested switch replaces
    // currentTransition_.
    const std::shared_ptr<TransitionType> playing = currentTransition_;
    // Suppose this switch gets serial 5 and its callback starts another, which gets 6 and records
    // its own target. Back here 5 no longer equals transitionSerial_, so the older target is not
    // written over the newer one.
    const uint64_t serial = ++transitionSerial_;
    ManagedCameraType* out = currentManagedCamera_.Get();
    playing->Play(out, target, std::move(callback));
    // A hook or an instant callback may have switched again meanwhile; that newer switch wins.
    if (serial == transitionSerial_) {
        currentManagedCamera_ = target;
    }
}

void CameraManager::Transition(ManagedCameraType* target, float duration, Callback callback) {
    Transition(target, TransitionType::Create(duration, BlendStyle::EaseInOut),
               std::move(callback));
}

void CameraManager::Transition(ManagedCameraType* target, float duration, BlendStyle style,
                               Callback callback) {
    Transition(target, TransitionType::Create(duration, style), std::move(callback));
}

void CameraManager::Transition(ManagedCameraType* target, float duration,
                               const Engine::AnimationCurve& curve, Callback callback) {
    Transition(target, TransitionType::Create(duration, curve), std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed, Callback callback) {
    TransitionBySpeed(target, speed, std::numeric_limits<float>::infinity(), BlendStyle::EaseInOut,
                      std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                                      Callback callback) {
    TransitionBySpeed(target, speed, maxDuration, BlendStyle::EaseInOut, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed, BlendStyle style,
                                      Callback callback) {
    TransitionBySpeed(target, speed, std::numeric_limits<float>::infinity(), style,
                      std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                                      BlendStyle style, Callback callback) {
    if (target == nullptr) {
        return;
    }
    // The duration is worked out before Transition checks the target, so a request for the camera
    // that is already live can still log the speed warning.
    Transition(target, DurationFromSpeed(target, speed, maxDuration), style, std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed,
                                      const Engine::AnimationCurve& curve, Callback callback) {
    TransitionBySpeed(target, speed, std::numeric_limits<float>::infinity(), curve,
                      std::move(callback));
}

void CameraManager::TransitionBySpeed(ManagedCameraType* target, float speed, float maxDuration,
                                      const Engine::AnimationCurve& curve, Callback callback) {
    if (target == nullptr) {
        return;
    }
    Transition(target, DurationFromSpeed(target, speed, maxDuration), curve, std::move(callback));
}

float CameraManager::DurationFromSpeed(const ManagedCameraType* target, float speed,
                                       float maxDuration) const {
    if (target == nullptr) {
        return 0.0f;
    }
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative speeds.
    if (!(speed > 0.0f)) {
        Engine::Log::Warning("Camera transition speed must be positive, got " +
                             std::to_string(speed));
        return std::isfinite(maxDuration) ? maxDuration : 0.0f;
    }
    const Engine::VirtualCamera* virtualCamera = target->virtualCamera.Get();
    const glm::vec3 destination = virtualCamera != nullptr
                                      ? virtualCamera->GetTransform().Position()
                                      : target->GetTransform().Position();
    // Measured from this object's present position, so a switch requested in the middle of a blend
    // counts only the way still to go. A distance of 10 at speed 4 takes 2.5 seconds, or 2 with a
    // maxDuration of 2; an infinite limit leaves the quotient unchanged.
    const float distance = glm::distance(destination, GetTransform().Position());
    return std::min(distance / speed, maxDuration);
}

void CameraManager::UpdateCurrentTransitionDuration(float duration,
                                                    TransitionType::UpdateDurationTypes type) {
    if (currentTransition_) {
        currentTransition_->UpdateDuration(duration, type);
    }
}

std::shared_ptr<Shake> CameraManager::ShakePlay(const Shake& shake) {
    // Each play gets its own copy, initialised before it joins the list, so one Shake can serve as
    // a template for several plays running at once. The caller's handle is the listed object
    // itself, so stopping it affects the running shake.
    auto copy = std::make_shared<Shake>(shake);
    copy->Initialize();
    ShakeList().push_back(copy);
    return copy;
}

std::shared_ptr<Shake> CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                                glm::vec3 moveExtent, glm::vec3 rotateExtent,
                                                float speed) {
    return ShakePlay(Shake::Create(smooth, noise, moveExtent, rotateExtent, speed));
}

std::shared_ptr<Shake> CameraManager::ShakePlay(Shake::SmoothTypes smooth, Shake::NoiseTypes noise,
                                                glm::vec3 moveExtent, glm::vec3 rotateExtent,
                                                float speed, float duration) {
    return ShakePlay(Shake::Create(smooth, noise, moveExtent, rotateExtent, speed, duration));
}

void CameraManager::ShakeStopAll(bool immediate) {
    for (const auto& shake : ShakeList()) {
        // Nothing is erased here: a stopped shake leaves the list in ApplyShakes, once it reports
        // that it is done.
        shake->Stop(immediate);
    }
}

void CameraManager::ApplyShakes() {
    std::vector<std::shared_ptr<Shake>>& shakes = ShakeList();
    Engine::Camera* view = Camera();
    glm::mat4 combined(1.0f);
    // Runs from the back so that erasing entry i shifts only entries already visited.
    for (size_t i = shakes.size(); i-- > 0;) {
        // With an older shake A and a newer B the product is B × A, so A acts on a point first. A
        // shake that finishes in this pass still contributes its matrix if others keep running.
        combined = combined * shakes[i]->ComputeMatrix();
        if (shakes[i]->IsDone()) {
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
            if (view != nullptr) {
                // Lasts only when the list ends up empty; otherwise the override is set again
                // below in the same pass.
                view->ResetWorldToCameraMatrix();
            }
        }
    }
    if (!shakes.empty() && view != nullptr) {
        static const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
        // Read from right to left: a world point goes into this object's local space, has its z
        // negated, and is then moved by the shakes. A local point (1, 2, 5) reaches them as (1, 2,
        // −5). The matrix is built from the current transform on each pass, so the shake offset
        // does not build up from frame to frame.
        view->WorldToCameraMatrix(combined * flipZ * GetTransform().WorldToLocalMatrix());
    }
}

}  // namespace ZandorTools::CameraManager
