/*
 * Builds one benchmark scene twice from the same description, as engine objects and as a bare
 * Bullet world, and steps both in turn to compare their cost. On the engine side each described
 * body becomes a scene object with a collider, a rigid body and a contact counter, and the joints
 * are Bullet constraints registered with the engine's physics world. Both sides count their own
 * steps and ask the description for the poke of that step, so they must be stepped equally often
 * to stay comparable. An Application has to exist throughout the engine scene's life, because
 * building it and tearing it down both look up the current one.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/BareBulletScene.h"
#include "bench/support/BenchLoop.h"
#include "bench/support/RagdollBenchScene.h"
#include "bench/support/SideBySide.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Listens to everything the physics world dispatches, like the game's hit and hurt volumes.
class ContactCounter : public Engine::Component {
public:
    int64_t triggerEnters = 0;
    int64_t collisionEnters = 0;

protected:
    void OnTriggerEnter(Engine::Collider& /*other*/) override { ++triggerEnters; }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        // Asking for the contact count makes the listener read the collision it is handed; one
        // without contact points adds nothing.
        collisionEnters += collision.ContactCount() > 0 ? 1 : 0;
    }
};

// The benchmark scene built from scene objects and components through the engine's world.
class EngineRagdollScene {
public:
    // Bodies come before joints, because a joint names its two bodies by their index in the
    // description.
    explicit EngineRagdollScene(const Bench::RagdollBenchScene& scene) : scene_(scene) {
        Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
        ground.GetTransform().Position(scene.groundPosition);
        ground.AddComponent<Engine::BoxCollider>().Size(scene.groundSize);

        std::vector<Engine::SceneObject*> objects;
        for (const Bench::BenchBody& item : scene.bodies) {
            // A parent must stand earlier in the list than its children, since objects holds only
            // what has been created so far: a body with parent 2 needs objects[2] to exist. A
            // negative index makes a root object.
            Engine::Transform* parent =
                item.parent >= 0 ? &objects[static_cast<size_t>(item.parent)]->GetTransform()
                                 : nullptr;
            Engine::SceneObject& bone = Engine::SceneObject::Create(item.name, parent);
            bone.GetTransform().Position(item.position);
            if (item.shape == Bench::BenchBody::Shape::Box) {
                bone.AddComponent<Engine::BoxCollider>().Size(item.size);
            } else {
                auto& capsule = bone.AddComponent<Engine::CapsuleCollider>();
                capsule.Direction(item.axis);
                capsule.Radius(item.radius);
                capsule.Height(item.height);
            }
            auto& body = bone.AddComponent<Engine::Rigidbody>();
            body.Mass(item.mass);
            // Zero drag matches the bare bodies, which keep Bullet's default of no damping.
            body.Drag(0.0f);
            body.AngularDrag(0.0f);
            // As in the bare scene, a zero threshold keeps bodies from falling asleep, so the
            // measured steps don't get cheaper once the scene comes to rest.
            body.SleepThreshold(0.0f);
            // The bare scene sets no such cap, so a low one here would alter the motion of one
            // side only.
            body.MaxAngularVelocity(1000.0f);
            counters_.emplace_back(bone.AddComponent<ContactCounter>());
            // One entry per described body, in the same order; joints and pokes index this list
            // directly.
            bodies_.emplace_back(body);
            objects.push_back(&bone);
        }
        Engine::PhysicsWorld& world =
            Engine::Application::Current().GetSystem<Engine::PhysicsWorld>();
        for (const Bench::BenchJoint& item : scene.joints) {
            Engine::Rigidbody& a = *bodies_[item.a];
            Engine::Rigidbody& b = *bodies_[item.b];
            // The joint is made on the native bodies by the same function the bare scene uses, so
            // both worlds solve equal constraints.
            joints_.push_back(Bench::MakeBenchJoint(*a.NativeBody(), *b.NativeBody(), item));
            world.AddConstraint(*joints_.back(), a, &b);
        }
        for (const Bench::BenchTrigger& item : scene.triggers) {
            Engine::SceneObject& volume = Engine::SceneObject::Create("Volume");
            volume.GetTransform().Position(item.position);
            auto& box = volume.AddComponent<Engine::BoxCollider>();
            box.Size(item.size);
            box.IsTrigger(true);
            // These counters join the bodies' own in one list, so TriggerEnters() adds up the
            // calls received on both sides.
            counters_.emplace_back(volume.AddComponent<ContactCounter>());
        }
    }

    ~EngineRagdollScene() {
        Engine::PhysicsWorld& world =
            Engine::Application::Current().GetSystem<Engine::PhysicsWorld>();
        // The constraints must leave the world before joints_ frees them, which happens right
        // after this body ends.
        for (auto& joint : joints_) {
            world.RemoveConstraint(*joint);
        }
    }

    EngineRagdollScene(const EngineRagdollScene&) = delete;
    EngineRagdollScene& operator=(const EngineRagdollScene&) = delete;

    // One frame of exactly one physics step, with the scene's poke for that step.
    void Step(Engine::Application& app) {
        Bench::BenchPoke poke;
        if (scene_.PokeAt(steps_, poke)) {
            // A body that no longer exists is skipped, but the step still runs and is counted.
            if (Engine::Rigidbody* body = bodies_[poke.body].Get(); body != nullptr) {
                body->AddForce(poke.velocityChange, Engine::ForceMode::VelocityChange);
            }
        }
        app.Frame();
        ++steps_;
    }

    // Every body finite and near the arena: the scene did not blow up.
    bool Sane() const {
        for (const auto& ref : bodies_) {
            const Engine::Rigidbody* body = ref.Get();
            // The negated comparison also catches NaN: NaN < 20 is false, so the negation is true
            // and the scene is reported as broken. Writing it as length >= 20 would let NaN pass.
            if (body == nullptr || !(glm::length(body->Position()) < 20.0f)) {
                return false;
            }
        }
        return true;
    }

    int64_t TriggerEnters() const {
        int64_t total = 0;
        for (const auto& counter : counters_) {
            total += counter->triggerEnters;
        }
        return total;
    }

private:
    // Held by reference, so the description must outlive this object.
    const Bench::RagdollBenchScene& scene_;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies_;
    std::vector<Engine::Ref<ContactCounter>> counters_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    uint64_t steps_ = 0;
};

// Two 11-body jointed clusters and ten trigger volumes, stepped at 0.02 s through the engine (a
// whole frame holding one physics step: sync, step, write-back, contact dispatch to listening
// components) and, alternately in the same loop, as bare simulation steps of the same bodies.
// The reported time is the engine's; `ratio` = engine / bare.
void BM_TwoRagdollsTenTriggers(benchmark::State& state) {
    // Switched off again at the end of the function, so no return may be added in between without
    // doing the same.
    Bench::CountSimulationAllocations(true);
    const Bench::RagdollBenchScene scene = Bench::TwoRagdollsWithTriggers();
    Engine::ApplicationSettings settings;
    // The clock is given the scene's own step, which is what lets one frame hold one physics step.
    settings.clock = std::make_unique<Engine::ManualClock>(static_cast<double>(scene.step));
    Engine::Application app(std::move(settings));
    {
        // The inner block destroys both scenes while the application still exists; the engine
        // scene's destructor needs its physics world.
        EngineRagdollScene ours(scene);
        Bench::BareBulletScene bare(scene);
        // Settle past the first contacts so that every list has its steady size.
        for (int i = 0; i < 200; ++i) {
            ours.Step(app);
            bare.Step(scene.step);
        }
        // Taken after settling, so the calls of the first 200 steps stay out of the average.
        const int64_t entersBefore = ours.TriggerEnters();
        // The empty callback sits where the ragdoll controller benchmark copies poses across; here
        // each world runs on from its own state.
        const int64_t steps = Bench::RunSideBySide(
            state, [&] { ours.Step(app); }, [] {}, [&] { bare.Step(scene.step); });
        bool bareSane = true;
        for (size_t i = 0; i < bare.BodyCount(); ++i) {
            const btVector3 position = bare.Body(i).getCenterOfMassPosition();
            bareSane = bareSane && position.length() < 20.0f;
        }
        if (!ours.Sane() || !bareSane) {
            // This marks the run as failed but does not leave the function, so the code below
            // still runs.
            state.SkipWithError("a body left the arena: the scene is unstable");
        }
        // Avoids dividing by zero when no step was measured. With 30 calls over 600 steps the
        // counter shows 0.05.
        const double count = steps > 0 ? static_cast<double>(steps) : 1.0;
        state.counters["trigger_calls/step"] =
            static_cast<double>(ours.TriggerEnters() - entersBefore) / count;
    }
    Bench::CountSimulationAllocations(false);
}
// Manual time makes the library report the durations handed to it rather than the whole loop,
// which also contains the bare steps.
BENCHMARK(BM_TwoRagdollsTenTriggers)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
