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
    // The knock-out view. Once the rig stops following, it frames both fallen and standing
    // fighter where they are, from the side and a little above (see FinishPose).
    Engine::Ref<Engine::SceneObject> finishCam;
    // The knock-out view's direction from the fighters (normalised when used), its closest
    // distance and its extra distance per unit between the fighters.
    static constexpr glm::vec3 FinishDirection{6.5f, 1.6f, 0.0f};
    static constexpr float FinishMinimumDistance = 8.0f;
    static constexpr float FinishDistancePerUnitApart = 3.0f;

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
    // Where the knock-out view sits to frame fighters at `a` and `b` (world positions).
    static glm::vec3 FinishPose(const glm::vec3& a, const glm::vec3& b, glm::vec3& lookAt);

protected:
    void Start() override;
    void Update() override;

private:
    void FrameFinish(const glm::vec3& a, const glm::vec3& b);
    glm::vec3 finishCentre_{0.0f};
    glm::vec3 finishVelocity_{0.0f};
    bool finishPlaced_ = false;
};

}  // namespace Game
