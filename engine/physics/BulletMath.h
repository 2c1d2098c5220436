#pragma once

// Conversions between the engine's math types and the simulation's, for the physics sources only.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine::Detail {

inline btVector3 ToBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(glm::quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Places a transform at a world pose; a root takes the values exactly.
inline void SetWorldPose(Transform& transform, glm::vec3 position, glm::quat rotation) {
    if (transform.Parent() == nullptr) {
        transform.LocalPosition(position);
        transform.LocalRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace Engine::Detail
