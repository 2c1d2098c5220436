/*
 * Supplies the shared base for the physics tests: a recording component and a fixture that builds
 * scenes in about one line per object. PhysicsTest fixes the frame length so that time is counted
 * in steps; its helpers create an object, give it a collider and, where wanted, a Rigidbody. A
 * ContactRecorder on such an object receives the engine's callbacks, stores what they carried, and
 * leaves the checks to the test.
 */
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace PhysicsTesting {

// Counts the physics callbacks its object receives and remembers what they said.
class ContactRecorder : public Engine::Component {
public:
    int triggerEnters = 0;
    int collisionEnters = 0;
    std::vector<Engine::Ref<Engine::Collider>> others;
    // Copied as text, so the names stay readable after the other object has been destroyed.
    std::vector<std::string> otherNames;
    // Contact data of the last collision, copied while it was valid.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<Engine::ContactPoint> contacts;
    // Null when the other party has no Rigidbody. Use it for comparison only; the body may be gone
    // later.
    Engine::Rigidbody* otherBodyDuringCall = nullptr;
    bool calledDuringStep = false;
    std::function<void(Engine::Collider&)> onTrigger;

protected:
    void OnTriggerEnter(Engine::Collider& other) override {
        ++triggerEnters;
        Remember(other);
        // Runs after the entry has been recorded, because the hook may destroy the very collider
        // it is given.
        if (onTrigger) {
            onTrigger(other);
        }
    }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        ++collisionEnters;
        Remember(*collision.GetCollider());
        relativeVelocity = collision.RelativeVelocity();
        // Replaces the previous contacts within the storage already reserved, which the allocation
        // test relies on.
        contacts.assign(collision.Contacts().begin(), collision.Contacts().end());
        otherBodyDuringCall = collision.GetRigidbody();
    }

private:
    void Remember(Engine::Collider& other) {
        others.emplace_back(other);
        otherNames.push_back(other.Name());
        // Stays true once set, so a single callback inside a step is not hidden by later ones
        // outside it.
        calledDuringStep =
            calledDuringStep ||
            Engine::Application::Current().GetSystem<Engine::PhysicsWorld>().IsStepping();
    }
};

// A fresh engine whose every frame runs exactly one 0.02 s physics step.
class PhysicsTest : public Testing::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // Same length as kStep, so 50 frames are one simulated second.
    PhysicsTest() { Clock().FrameStep(0.02); }

    Engine::PhysicsWorld& World() { return app.GetSystem<Engine::PhysicsWorld>(); }

    static Engine::SceneObject& Object(const std::string& name, glm::vec3 position,
                                       Engine::Transform* parent = nullptr) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
        // Set after parenting and in world space: a child placed at y = 0 under a body at y = 1
        // hangs one unit below it.
        object.GetTransform().Position(position);
        return object;
    }
    static Engine::BoxCollider& Box(Engine::SceneObject& object, glm::vec3 size,
                                    bool trigger = false) {
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.Size(size);
        box.IsTrigger(trigger);
        return box;
    }
    static Engine::SphereCollider& Sphere(Engine::SceneObject& object, float radius,
                                          bool trigger = false) {
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.Radius(radius);
        sphere.IsTrigger(trigger);
        return sphere;
    }
    static Engine::Rigidbody& Body(Engine::SceneObject& object, float mass = 1.0f,
                                   bool gravity = true) {
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.Mass(mass);
        body.UseGravity(gravity);
        return body;
    }
    // A static floor whose top face is y = 0.
    static Engine::SceneObject& Ground(const std::string& name = "Ground") {
        // The box is 1 high, so its centre lies at −0.5.
        Engine::SceneObject& ground = Object(name, glm::vec3(0.0f, -0.5f, 0.0f));
        Box(ground, glm::vec3(40.0f, 1.0f, 40.0f));
        return ground;
    }
    // A floating sphere free of gravity and drag, for exact velocity checks.
    static Engine::Rigidbody& FreeSphere(const std::string& name, glm::vec3 position,
                                         float radius = 0.5f, float mass = 1.0f) {
        Engine::SceneObject& object = Object(name, position);
        Sphere(object, radius);
        Engine::Rigidbody& body = Body(object, mass, false);
        body.Drag(0.0f);
        body.AngularDrag(0.0f);
        return body;
    }
    // Adds a new recorder on each call, so keep the reference instead of calling again for the
    // same object.
    static ContactRecorder& Recorder(Engine::SceneObject& object) {
        return object.AddComponent<ContactRecorder>();
    }
};

}  // namespace PhysicsTesting
