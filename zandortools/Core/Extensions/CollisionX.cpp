/*
 * Condenses a collision's contacts into one direction or one point by summing them, after a shared
 * check that logs an error when there are none.
 */
#include "zandortools/Core/Extensions/CollisionX.h"

#include "engine/core/Log.h"

namespace ZandorTools::Core::Extensions {

namespace {
bool HasContacts(const Engine::Collision& collision) {
    if (collision.ContactCount() > 0) {
        return true;
    }
    Engine::Log::Error("CollisionX: the collision has no contact");
    return false;
}
}  // namespace

glm::vec3 CollisionX::GetAverageNormal(const Engine::Collision& collision) {
    if (!HasContacts(collision)) {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const Engine::ContactPoint& contact : collision.Contacts()) {
        sum += contact.normal;
    }
    const float length = glm::length(sum);
    // Opposite normals such as (0,1,0) and (0,-1,0) sum to length 0, and the division below would
    // yield NaN.
    if (length < 1e-6f) {
        Engine::Log::Error("CollisionX: the contact normals cancel out");
        return glm::vec3(0.0f);
    }
    return sum / length;
}

glm::vec3 CollisionX::GetAverageCenter(const Engine::Collision& collision) {
    if (!HasContacts(collision)) {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const Engine::ContactPoint& contact : collision.Contacts()) {
        sum += contact.point;
    }
    // The check above guarantees a count of at least 1, so this never divides by zero.
    return sum / static_cast<float>(collision.ContactCount());
}

}  // namespace ZandorTools::Core::Extensions
