#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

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
// starts is the rig's rest pose (`startPos`). `bossCam` and `finishCam` may ride on the rig too.
//
// On top of the rig's own motion, every view it moves is pulled back (never pushed in) far
// enough that both fighters, head to feet and lying or standing, lie in the framed part of the
// screen (FrameSideMargin, FrameBottom, FrameTop) in that very frame: the gameplay view along
// the rig's side axis, the boss view back along its line of sight, the knock-out view away from
// the fighters. The pull is worked out from the bodies' colliders each frame rather than
// smoothed, so a fighter flung or knocked down never leaves the picture while the rig catches
// up, and the first frame of a fight frames both.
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
    // The framed part of the screen: clear of each side by FrameSideMargin of the width, and
    // from FrameBottom to FrameTop of the height (measured from the bottom), between the attack
    // buttons and the health bars.
    static constexpr float FrameSideMargin = 0.05f;
    static constexpr float FrameBottom = 0.24f;
    static constexpr float FrameTop = 0.88f;
    // Room beyond a ragdoll's colliders for what they do not cover (hands, feet), metres.
    static constexpr float LimbPadding = 0.2f;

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

    // How far a view at `position` turned by `rotation` (looking along its +z), with a vertical
    // field of view of `fieldOfView` degrees on a screen `aspect` times as wide as high, must
    // move along the unit vector `direction` for every point to lie in the framed part of the
    // picture. 0 when they all do already; never negative. Points that no move along
    // `direction` brings into frame are left out.
    static float FitDistance(const glm::quat& rotation, float fieldOfView, float aspect,
                             const glm::vec3& position, const glm::vec3& direction,
                             std::span<const glm::vec3> points);

protected:
    void Start() override;
    void Update() override;

private:
    void FrameFinish(const glm::vec3& a, const glm::vec3& b);
    // The corners of the boxes around both fighters' bodies, padded, into points_; whether any.
    bool GatherFighterPoints();
    // FitDistance for the view on `view` (its lens and pose) moving along `direction`.
    float FitView(const Engine::SceneObject& view, const glm::vec3& position,
                  const glm::vec3& direction) const;
    void FrameBossView();

    // Scratch of one frame, kept to spare an allocation per frame.
    std::vector<glm::vec3> points_;
    // The boss view's place on the rig when the component started.
    glm::vec3 bossRest_{0.0f};
    bool bossOnRig_ = false;
    glm::vec3 finishCentre_{0.0f};
    glm::vec3 finishVelocity_{0.0f};
    bool finishPlaced_ = false;
};

}  // namespace Game
