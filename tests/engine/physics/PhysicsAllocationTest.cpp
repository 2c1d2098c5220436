/*
 * Checks that a warmed-up simulation does not touch the heap while it dispatches contacts and
 * triggers. A first run of 300 frames lets buffers grow to their working size, the recorders then
 * get room for what they will store, and only a second run of 300 frames is measured.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::SceneObject;
using PhysicsTesting::PhysicsTest;

// Bodies bouncing through trigger volumes and off each other, every callback heard.
TEST_F(PhysicsTest, SteadyStepsWithContactsAndTriggersDoNotAllocate) {
    Ground();
    std::vector<Engine::Ref<Rigidbody>> bodies;
    for (int i = 0; i < 12; ++i) {
        const float f = static_cast<float>(i);
        SceneObject& object = Object("Body" + std::to_string(i),
                                     glm::vec3(0.4f * f - 2.2f, 0.5f + 0.3f * f, 0.1f * f));
        if (i % 2 == 0) {
            Box(object, glm::vec3(0.4f));
        } else {
            auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
            capsule.Radius(0.15f);
            capsule.Height(0.6f);
        }
        Rigidbody& body = Body(object);
        // A threshold of zero keeps resting bodies from going to sleep, which would thin out the
        // contacts being measured.
        body.SleepThreshold(0.0f);
        Recorder(object);
        bodies.emplace_back(body);
    }
    for (int i = 0; i < 6; ++i) {
        SceneObject& zone =
            Object("Zone" + std::to_string(i), glm::vec3(static_cast<float>(i) - 2.5f, 0.5f, 0));
        Box(zone, glm::vec3(0.8f, 1.0f, 2.0f), true);
        Recorder(zone);
    }
    // Works through the 12 bodies, one every fifth frame: frame 5 kicks body 1, frame 60 body 0
    // again. As a kick's frame has the same parity as the body's index, boxes are pushed towards
    // +x and capsules towards −x.
    auto kick = [&](int frame) {
        Rigidbody& body = *bodies[static_cast<size_t>(frame / 5) % bodies.size()];
        body.AddForce(glm::vec3(frame % 2 == 0 ? 2.0f : -2.0f, 3.0f, 0), ForceMode::VelocityChange);
    };
    int frame = 0;
    for (; frame < 300; ++frame) {
        if (frame % 5 == 0) {
            kick(frame);
        }
        Frames(1);
    }
    // The recorders keep what they hear: let them keep it without growing.
    for (auto* recorder : Engine::FindObjectsOfType<PhysicsTesting::ContactRecorder>()) {
        recorder->others.reserve(4096);
        recorder->otherNames.reserve(4096);
        recorder->contacts.reserve(64);
    }
    // Searching may allocate, so this tally comes before the starting count is read, and the
    // second tally after the difference is taken.
    int heardBefore = 0;
    for (auto* recorder : Engine::FindObjectsOfType<PhysicsTesting::ContactRecorder>()) {
        heardBefore += recorder->triggerEnters + recorder->collisionEnters;
    }
    const size_t before = Testing::AllocationCount();
    for (; frame < 600; ++frame) {
        if (frame % 5 == 0) {
            kick(frame);
        }
        Frames(1);
    }
    const size_t allocations = Testing::AllocationCount() - before;
    int heardAfter = 0;
    for (auto* recorder : Engine::FindObjectsOfType<PhysicsTesting::ContactRecorder>()) {
        heardAfter += recorder->triggerEnters + recorder->collisionEnters;
    }
    EXPECT_GT(heardAfter - heardBefore, 50);  // the steps really dispatched contacts
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
