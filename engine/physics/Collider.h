#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// A shape that takes part in the physics world: box, sphere or capsule (the subclasses).
//
// A collider moves with the nearest enabled Rigidbody on its object or above it; without one it
// is static (it may still be moved by code, and the world follows its transform). A solid
// collider pushes and is pushed; a trigger pushes nothing and reports overlaps to
// OnTriggerEnter, on its own object and on the other collider's. The collider's frame is its
// object's world position and rotation, shifted by Center(); sizes scale with the object's
// world scale (read when the shape is built: on enable, when a size changes, and when game code
// moves the object).
//
// Lifetime: in the world while the component is enabled on an active object; out of it when
// disabled, deactivated or destroyed.
class Collider : public Component {
public:
    ~Collider() override;

    // Offset of the shape's centre in the object's local space, in units. Default (0, 0, 0).
    glm::vec3 Center() const { return center_; }
    void Center(glm::vec3 value);
    // Default false.
    bool IsTrigger() const { return isTrigger_; }
    void IsTrigger(bool value);

    // The rigidbody this collider moves with, or nullptr for a static collider (or one not in
    // the world). Valid until the current call returns.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    Bounds GetBounds() const;
    // The point of the shape nearest to `point` (world space); `point` itself when inside.
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    // Shape volume in cubic units, at the object's current scale.
    float Volume() const;

    // True while the collider takes part in the world.
    bool IsInWorld() const { return registered_; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this after a dimension changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // The shape in the collider's frame, for `scale` the absolute world scale of the object.
    virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const = 0;
    // Closest point on the shape to `point`, both in the collider's frame.
    virtual glm::vec3 LocalClosestPoint(glm::vec3 point, glm::vec3 scale) const = 0;
    // Half size of the shape along the collider's frame axes.
    virtual glm::vec3 LocalHalfExtents(glm::vec3 scale) const = 0;
    virtual float LocalVolume(glm::vec3 scale) const = 0;

    // The collider's frame in world space (no scale).
    glm::vec3 WorldCenter() const;
    glm::quat WorldRotation() const;
    glm::vec3 WorldScale() const;
    void BuildShape();

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

    // Engine-internal state, owned by the physics world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 builtScale_{1.0f};
    // The stand-alone collision object (static colliders and triggers).
    std::unique_ptr<btCollisionObject> object_;
    bool standaloneInWorld_ = false;
    // The body whose shape includes this collider (solid colliders of a body).
    Rigidbody* solidOwner_ = nullptr;
    Detail::PhysicsProxy proxy_;
    glm::mat4 syncedMatrix_{0.0f};
};

}  // namespace Engine
