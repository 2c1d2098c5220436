/*
 * Shared fixture and comparison helpers for camera tests. Each test gets a rig that carries the
 * real camera, the blend controller and the manager, and adds views to it. The clock moves only
 * when the test runs frames, after which the rig's position shows the outcome of blending.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtx/string_cast.hpp>
#include <type_traits>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlendController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Objects.h"
#include "tests/support/EngineTest.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/CameraManager/ManagedVirtualCamera.h"

namespace CameraManagerTesting {

// The tolerance is inclusive and applies to the straight-line distance, not to each axis; a
// failure prints both vectors.
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    if (glm::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not within " << tolerance
                                         << " of " << glm::to_string(expected);
}

// Widens explicitly for EXPECT_NEAR, which compares doubles.
inline double D(float value) {
    return static_cast<double>(value);
}

// The real camera rig (camera, blend controller, manager) at the origin, plus a helper that
// builds managed views with their settings in place before their creation hook runs.
class CameraManagerTest : public Testing::EngineTest {
protected:
    using CameraManager = ZandorTools::CameraManager::CameraManager;
    using ManagedCamera = ZandorTools::CameraManager::ManagedCamera;

    // Members are initialised in the order of their declaration, so rig must stay declared before
    // the components that are added to it.
    CameraManagerTest()
        : rig(Engine::SceneObject::Create("Main Camera")),
          camera(rig.AddComponent<Engine::Camera>()),
          controller(rig.AddComponent<Engine::CameraBlendController>()),
          manager(rig.AddComponent<CameraManager>()) {}

    // type_identity_t keeps configure out of template deduction. T then comes from the explicit
    // argument or the default, and a plain lambda can convert to the std::function.
    template <class T = ZandorTools::CameraManager::ManagedVirtualCamera>
    T& AddCamera(const char* name, glm::vec3 position,
                 const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        // While the object is inactive the creation hooks wait, which leaves room to set the
        // position, virtual camera and settings they read.
        object.SetActive(false);
        object.GetTransform().Position(position);
        object.AddComponent<Engine::VirtualCamera>();
        T& managed = object.AddComponent<T>();
        if (configure) {
            configure(managed);
        }
        object.SetActive(true);  // the creation hooks run now
        return managed;
    }

    static int PriorityOf(const ManagedCamera& managed) {
        return managed.virtualCamera->Priority();
    }
    glm::vec3 Position() const { return rig.GetTransform().Position(); }

    Engine::SceneObject& rig;
    Engine::Camera& camera;
    Engine::CameraBlendController& controller;
    CameraManager& manager;
};

}  // namespace CameraManagerTesting
