#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A view the real camera can take: a pose (this object's transform) and a lens. Virtual cameras
// draw nothing; a CameraBlendController on the real camera shows the live one with the highest
// priority and blends between them when that changes.
//
// Follow and look-at are optional and deliberately simple: with `follow` set, the camera's
// world position is kept at follow's position + followOffset (world axes); with `lookAt` set,
// its forward is turned towards lookAt's position (world up kept up). Both are applied once per
// frame in the camera stage, before the blend controllers read the pose, while the camera is
// live (enabled on an active object).
//
// Lifetime: the engine's CameraBlendSystem lists a camera while it is live; nothing holds it
// beyond that.
class VirtualCamera : public Component {
public:
    // Higher wins among live cameras; on a tie the camera enabled most recently wins.
    // Default 10.
    int Priority() const { return priority_; }
    void Priority(int value) { priority_ = value; }

    LensSettings lens;
    Ref<SceneObject> follow;
    glm::vec3 followOffset{0.0f};
    Ref<SceneObject> lookAt;

    // The pose and lens this camera shows. Readable at any time, also while disabled (then the
    // transform as it stands and the lens).
    virtual CameraState State() const;

    // Once per frame while live, by the camera system: applies follow and look-at (and lets the
    // variants advance). deltaTime in seconds of real time.
    virtual void UpdateCameraState(float deltaTime);

    // True for cameras that drive their child cameras (blend lists, clear shots and the like).
    virtual bool ManagesChildren() const { return false; }
    // Whether this camera is a child of a camera that manages its children: such a camera is
    // shown only through its parent and never picked by a blend controller itself. Settled
    // when the camera becomes live.
    bool IsManagedByParent() const { return managedByParent_; }

    // Increases each time a virtual camera becomes live; 0 before this one ever did.
    uint64_t ActivationSerial() const { return activationSerial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The pose of this object's transform with this camera's lens.
    CameraState TransformState() const;

private:
    int priority_ = 10;
    uint64_t activationSerial_ = 0;
    bool managedByParent_ = false;
};

}  // namespace Engine
