/*
 * Keeps a tree of poses: local position, rotation and scale are what is stored, and the world
 * matrix and rotation are derived from them on demand. Local setters mark the transform and its
 * subtree dirty; the next world read goes up the parents, rebuilds what is dirty and caches it, so
 * even const reads write the cache. World setters convert their value through the parent and end
 * in the local setters. Reparenting also keeps the scene's list of roots and the owner's
 * activation in step with the tree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"

namespace Engine {

// A move changes the world pose of the whole subtree, so the flag goes down to the children.
// Several setters in a row walk the subtree only once.
void Transform::MarkDirty() {
    // A clean transform always has clean ancestors, so a dirty one already has dirty descendants.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::LocalPosition(glm::vec3 value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::LocalRotation(glm::quat value) {
    // mat3_cast assumes a unit quaternion; another length would distort the matrix.
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

void Transform::LocalScale(glm::vec3 value) {
    localScale_ = value;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Rotation::ToEuler(localRotation_);
}
void Transform::LocalEulerAngles(glm::vec3 degrees) {
    LocalRotation(Rotation::FromEuler(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Translation × rotation × scale, written out: the rotation's columns scaled, the
        // position below them (what the three 4 × 4 products give, without their 0 and 1 terms).
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        glm::mat4 local;
        local[0] = glm::vec4(rotation[0] * localScale_.x, 0.0f);
        local[1] = glm::vec4(rotation[1] * localScale_.y, 0.0f);
        local[2] = glm::vec4(rotation[2] * localScale_.z, 0.0f);
        local[3] = glm::vec4(localPosition_, 1.0f);
        if (parent_ != nullptr) {
            // Both sides are affine: the parent's last column adds only to the position.
            const glm::mat4& parent = parent_->LocalToWorldMatrix();
            for (int column = 0; column < 3; ++column) {
                localToWorld_[column] = parent[0] * local[column][0] +
                                        parent[1] * local[column][1] + parent[2] * local[column][2];
            }
            localToWorld_[3] = parent[0] * local[3][0] + parent[1] * local[3][1] +
                               parent[2] * local[3][2] + parent[3];
            // Reads the parent's field directly, which is valid only because the
            // LocalToWorldMatrix call above has just refreshed it. Normalizing keeps rounding
            // errors from building up down a deep chain.
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::Position(glm::vec3 value) {
    if (parent_ == nullptr) {
        LocalPosition(value);
    } else {
        // A local position is measured in the parent's space. Under an unrotated parent at (10, 0,
        // 0) with scale 2, the world point (14, 0, 0) becomes (2, 0, 0).
        LocalPosition(parent_->InverseTransformPoint(value));
    }
}

glm::quat Transform::Rotation() const {
    // Cached beside the matrix, under the same dirty flag.
    LocalToWorldMatrix();
    return worldRotation_;
}

void Transform::Rotation(glm::quat value) {
    if (parent_ == nullptr) {
        LocalRotation(value);
    } else {
        // World rotation is parent * local, so the parent's inverse on the left leaves the local
        // part.
        LocalRotation(glm::inverse(parent_->Rotation()) * value);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return Rotation::ToEuler(Rotation());
}
void Transform::EulerAngles(glm::vec3 degrees) {
    Rotation(Rotation::FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplied per axis up the chain and not cached: a local scale of 3 under a parent of 2
    // gives 6.
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    Position(position);
    Rotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    // w = 0 leaves the translation out but keeps the scale, which TransformDirection drops.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(glm::vec3 offset, bool worldSpace) {
    Position(Position() + (worldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    const glm::quat delta = Rotation::FromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace) {
        Rotation(delta * Rotation());
    } else {
        LocalRotation(localRotation_ * delta);
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - Position();
    // The squared length is compared, so a target closer than about 1e-6 units, which gives no
    // usable direction, leaves the rotation as it is.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    Rotation(Rotation::LookRotation(direction, worldUp));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so it counts as its own child; SetParent relies on this to
    // refuse itself as parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (owner_->scene_ != nullptr) {
        owner_->scene_->RemoveRoot(*owner_);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make " + owner_->Name() + " a child of itself or of its descendant " +
                   parent->Owner().Name());
        return;
    }
    // Read before detaching: afterwards the parent chain, and with it these values, could be
    // different.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();

    DetachFromParent();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        owner_->MoveToScene(parent->owner_->scene_);
    } else if (owner_->scene_ != nullptr) {
        owner_->scene_->AddRoot(*owner_);
    }
    dirty_ = false;  // force MarkDirty to reach the subtree
    MarkDirty();

    if (worldPositionStays) {
        Position(worldPosition);
        Rotation(worldRotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale divided by the parent's, per axis: 6 under a parent of 2 becomes 3. A parent
        // axis of 0 cannot be divided by and gives 0.
        LocalScale(glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                             parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                             parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
    }
    // Compared only now, when links and pose are final, so the owner is synced just when the move
    // changed its active state.
    if (wasActive != owner_->ActiveInHierarchy()) {
        owner_->SyncActivation();
    }
}

Transform* Transform::GetChild(size_t index) const {
    if (index >= children_.size()) {
        Log::Error("Transform child index " + std::to_string(index) + " out of range for " +
                   owner_->Name());
        return nullptr;
    }
    return children_[index];
}

size_t Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<size_t>(it - parent_->children_.begin());
    }
    if (owner_->scene_ != nullptr) {
        const auto& roots = owner_->scene_->RootObjects();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return static_cast<size_t>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto move = [&](auto& list, auto* item) {
        // Taken out first, so the index counts the other siblings: A of [A, B, C] moved to 1 gives
        // [B, A, C]. The clamp turns a larger index into the end.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
        index = std::min(index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
    };
    if (parent_ != nullptr) {
        move(parent_->children_, this);
    } else if (owner_->scene_ != nullptr) {
        move(owner_->scene_->roots_, owner_);
    }
}

void Transform::SetAsLastSibling() {
    // The largest size_t, which SetSiblingIndex clamps to the end of the list.
    SetSiblingIndex(static_cast<size_t>(-1));
}

// Goes one level down per name, taking the first child that matches without trying a later one of
// the same name. "Arm/Hand" looks for Arm among the children, then for Hand among Arm's. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace Engine
