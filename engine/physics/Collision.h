#pragma once

#include <glm/glm.hpp>
#include <span>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One point where two colliders touch, seen from the collider that receives the callback.
struct ContactPoint {
    // World position, midway between the two surfaces.
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one (the way this one is pushed).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Distance between the surfaces at the point, in units; negative while they interpenetrate.
    float separation = 0.0f;
    // Valid only during the callback that received this contact.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other party of a contact that began in the last physics
// step, and the contacts of that step. Everything here is valid only during the callback; keep a
// Ref<Collider> to remember the other collider.
class Collision {
public:
    Collision() = default;
    Collision(Collider* other, Rigidbody* otherBody, glm::vec3 relativeVelocity, glm::vec3 impulse,
              std::span<const ContactPoint> contacts)
        : other_(other),
          otherBody_(otherBody),
          relativeVelocity_(relativeVelocity),
          impulse_(impulse),
          contacts_(contacts) {}

    // The other collider.
    Collider* GetCollider() const { return other_; }
    // The rigidbody the other collider moves with; nullptr when it is static.
    Rigidbody* GetRigidbody() const { return otherBody_; }
    // The other rigidbody's object, else the other collider's object.
    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;

    // The other body's velocity minus this body's, in units/s, as they were when the contact
    // began (static colliders count as at rest).
    glm::vec3 RelativeVelocity() const { return relativeVelocity_; }
    // Total impulse the contact solver applied to this body in that step, in newton-seconds.
    glm::vec3 Impulse() const { return impulse_; }

    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    // `index` in [0, ContactCount()).
    const ContactPoint& GetContact(int index) const {
        return contacts_[static_cast<size_t>(index)];
    }
    std::span<const ContactPoint> Contacts() const { return contacts_; }

private:
    Collider* other_ = nullptr;
    Rigidbody* otherBody_ = nullptr;
    glm::vec3 relativeVelocity_{0.0f};
    glm::vec3 impulse_{0.0f};
    std::span<const ContactPoint> contacts_;
};

}  // namespace Engine
