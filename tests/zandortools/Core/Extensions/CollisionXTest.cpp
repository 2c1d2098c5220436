/*
 * Checks how a collision's contacts are reduced to one average normal and one average point. The
 * collisions are built straight from a contact list, with null for the first two arguments, so no
 * scene or physics step is needed. Input without a usable average must give a zero vector and a
 * logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "zandortools/Core/Extensions/CollisionX.h"

namespace {

using ZandorTools::Core::Extensions::CollisionX;

Engine::Collision WithContacts(const std::vector<Engine::ContactPoint>& contacts) {
    return Engine::Collision(nullptr, nullptr, glm::vec3(0.0f), glm::vec3(0.0f), contacts);
}

TEST(CollisionX, AveragesContactNormalsAndPoints) {
    const std::vector<Engine::ContactPoint> contacts = {
        {{0, 0, 0}, {0, 1, 0}, 0.0f, nullptr, nullptr},
        {{2, 0, 0}, {1, 0, 0}, 0.0f, nullptr, nullptr},
        {{4, 3, 0}, {0, 1, 0}, 0.0f, nullptr, nullptr},
    };
    const Engine::Collision collision = WithContacts(contacts);
    // The normals sum to (1, 2, 0), whose length is sqrt(5), so the unit result is x = 1/sqrt(5),
    // y = 2/sqrt(5).
    const glm::vec3 normal = CollisionX::GetAverageNormal(collision);
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-6f);
    EXPECT_NEAR(normal.x, 1.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_NEAR(normal.y, 2.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(CollisionX::GetAverageCenter(collision), glm::vec3(2, 1, 0));
}

TEST(CollisionX, NoContactsOrCancellingNormalsAreErrorsNotCrashes) {
    Engine::LogCapture log;
    const std::vector<Engine::ContactPoint> none;
    EXPECT_EQ(CollisionX::GetAverageNormal(WithContacts(none)), glm::vec3(0.0f));
    EXPECT_EQ(CollisionX::GetAverageCenter(WithContacts(none)), glm::vec3(0.0f));
    const std::vector<Engine::ContactPoint> opposite = {
        {{0, 0, 0}, {0, 1, 0}, 0.0f, nullptr, nullptr},
        {{0, 0, 0}, {0, -1, 0}, 0.0f, nullptr, nullptr},
    };
    EXPECT_EQ(CollisionX::GetAverageNormal(WithContacts(opposite)), glm::vec3(0.0f));
    // Two errors come from the empty list and one from the opposite normals, whose zero sum has no
    // direction to normalize.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3U);
}

}  // namespace
