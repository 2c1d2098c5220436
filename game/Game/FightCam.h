#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "zandortools/CameraManager/ManagedCamera.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace Game {

// Keeps both fighters in view during a fight: the rig slides along the fight line to the
// fighters' midpoint and pulls its camera sideways as they move apart. It also holds the managed
// cameras the rest of the game switches to.
//
// Scene set-up: `gameplayCam` is a child of this object; its world position when the component
// starts is the rig's rest pose (`startPos`).
class FightCam : public ZandorTools::Core::DesignPatterns::Singleton<FightCam> {
public:
    // The closest the camera comes to the fight line (units along x).
    static constexpr float MinimumSideDistance = 10.46f;
    // Extra side distance per unit between the fighters.
    static constexpr float SideDistancePerUnitApart = 3.0f;
    // Side distance taken off the rest pose before the spread is added.
    static constexpr float SideDistanceOffset = 5.0f;
    // Seconds of critically damped smoothing of the rig's motion.
    static constexpr float SmoothTime = 0.25f;

    Engine::Ref<ZandorTools::CameraManager::ManagedCamera> gameplayCam;
    Engine::Ref<ZandorTools::CameraManager::ManagedCamera> bossCam;
    Engine::Ref<ZandorTools::CameraManager::ManagedCamera> shopCam;
    // Where the knock-out view sits; only the scene uses it.
    Engine::Ref<Engine::SceneObject> finishCam;

    // The player's and the computer's ragdoll roots (their objects), set by the fighters.
    Engine::Ref<Engine::SceneObject> FighterA;
    Engine::Ref<Engine::SceneObject> FighterB;
    // Follow the fighters (set at a level start, cleared at the knock-out).
    bool active = false;
    // Snap to the target on the next frame instead of gliding (set at a level start).
    bool reset = false;

    glm::vec3 startPos{0.0f};
    glm::vec3 targetPos{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 smoothPos{0.0f};

    // Where the rig heads for with the fighters at these depths (x: side distance, z: midpoint).
    glm::vec3 TargetFor(float fighterAz, float fighterBz) const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game
