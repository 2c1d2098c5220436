#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent, and the parent–child
// hierarchy itself.
//
// Axes: +y is up, +z is forward, +x is right. Euler angles are in degrees and apply z, then x,
// then y (roll, pitch, yaw), so a yaw never tilts the horizon. World values are derived from the
// chain of parents and cached until something in that chain moves.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    // Local space (relative to the parent; world space for a root).
    glm::vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(glm::vec3 value);
    glm::quat LocalRotation() const { return localRotation_; }
    void LocalRotation(glm::quat value);
    glm::vec3 LocalScale() const { return localScale_; }
    void LocalScale(glm::vec3 value);
    glm::vec3 LocalEulerAngles() const;
    void LocalEulerAngles(glm::vec3 degrees);

    // World space.
    glm::vec3 Position() const;
    void Position(glm::vec3 value);
    glm::quat Rotation() const;
    void Rotation(glm::quat value);
    glm::vec3 EulerAngles() const;
    void EulerAngles(glm::vec3 degrees);
    // World scale, ignoring any shear that rotated, non-uniformly scaled parents introduce.
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    glm::vec3 TransformVector(glm::vec3 vector) const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    void Translate(glm::vec3 offset, bool worldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // Hierarchy. SetParent keeps the world pose by default; the object moves to the parent's
    // scene. A parent that is this transform or one of its descendants is refused with an error.
    Transform* Parent() const { return parent_; }
    Transform* Root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Application;
    void MarkDirty();
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
};

}  // namespace Engine
