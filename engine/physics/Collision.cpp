/*
 * Finds the scene object behind a contact's other side: its rigidbody's object if there is one,
 * else the collider's own.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

SceneObject& Collision::GetSceneObject() const {
    return otherBody_ != nullptr ? otherBody_->Owner() : other_->Owner();
}

Transform& Collision::GetTransform() const {
    return GetSceneObject().GetTransform();
}

}  // namespace Engine
