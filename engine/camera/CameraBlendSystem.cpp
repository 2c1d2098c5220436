/*
 * Holds the registered virtual cameras and controllers and updates them in a fixed order on each
 * step. Plain cameras go first, then those that manage children, then the controllers, so each
 * group can read poses already updated in this step. The lists store plain pointers, so a
 * component has to unregister before it is destroyed.
 */
#include "engine/camera/CameraBlendSystem.h"

#include <algorithm>

#include "engine/camera/CameraBlendController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Engine {

CameraBlendSystem& CameraBlendSystem::Get() {
    return Application::Current().GetSystem<CameraBlendSystem>();
}

CameraBlendSystem* CameraBlendSystem::Current() {
    Application* app = Application::CurrentOrNull();
    return app != nullptr ? app->FindSystem<CameraBlendSystem>() : nullptr;
}

void CameraBlendSystem::CameraBlend() {
    Step(Time::UnscaledDeltaTime());
}

void CameraBlendSystem::Step(float unscaledDeltaTime) {
    // By index: an update that enables or disables a camera changes the list under the walk.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (!cameras_[i]->ManagesChildren()) {
            cameras_[i]->UpdateCameraState(unscaledDeltaTime);
        }
    }
    // A separate pass, because a managing camera may have registered before its children and would
    // otherwise read their previous poses.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (cameras_[i]->ManagesChildren()) {
            cameras_[i]->UpdateCameraState(unscaledDeltaTime);
        }
    }
    for (size_t i = 0; i < controllers_.size(); ++i) {
        controllers_[i]->ManualUpdate(unscaledDeltaTime);
    }
}

void CameraBlendSystem::Register(VirtualCamera& camera) {
    // A second entry would update the same camera twice per step, advancing its time at double
    // speed.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void CameraBlendSystem::Unregister(VirtualCamera& camera) {
    // Keeps the order of the remaining cameras and does nothing if this one is not listed.
    std::erase(cameras_, &camera);
}

void CameraBlendSystem::Register(CameraBlendController& controller) {
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end()) {
        controllers_.push_back(&controller);
    }
}

void CameraBlendSystem::Unregister(CameraBlendController& controller) {
    std::erase(controllers_, &controller);
}

}  // namespace Engine
