#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bench/support/RagdollBenchScene.h"
#include "engine/anim/RagdollController.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
class Application;
class BoxCollider;
class Component;
}  // namespace Engine

namespace Bench {

class BareBulletScene;

// Two fighters of the engine's humanoid facing each other along z, each a skeleton holding a
// guard and the RagdollController that follows it (muscles, pins, upright assist), with five
// volumes riding on its bodies as the game's hurt and hit volumes do: head, chest and hips, and
// both fists. Each fighter's volumes are on a layer of their own that meets only the other
// fighter's volumes. A scripted fight, the same in every run: a body is poked every 10 steps,
// a fighter is hurt (muscle 0, pin 0.65) every 150 and knocked down (dead, thrown back, alive
// 75 steps later) every 400, the weights recovering by smooth-damp in between.
//
// Lives in the running Application (whose objects it creates); destroy it before the
// Application.
class RagdollBenchFighters {
public:
    static constexpr int kFighterLayers[2] = {8, 9};

    RagdollBenchFighters();
    RagdollBenchFighters(const RagdollBenchFighters&) = delete;
    RagdollBenchFighters& operator=(const RagdollBenchFighters&) = delete;

    // The fight's moves for the coming step, then one frame of exactly one physics step.
    void Step(Engine::Application& app);

    // The same bodies (at their current poses), joints and volumes as plain data, for a bare
    // simulation; it gets no pokes of its own (see MirrorInto).
    RagdollBenchScene Describe() const;
    // Puts the bare scene's bodies and volumes where ours are now, so that its next step starts
    // from the same state as ours did.
    void MirrorInto(BareBulletScene& bare) const;

    // Every body finite and near the arena.
    bool Sane() const;
    int64_t TriggerEnters() const;
    size_t BodyCount() const;

private:
    void Script();
    std::vector<const Engine::Collider*> Volumes() const;

    std::array<Engine::Ref<Engine::RagdollController>, 2> ragdolls_;
    std::vector<Engine::Ref<Engine::BoxCollider>> volumes_;
    std::vector<Engine::Ref<Engine::Component>> counters_;
    std::array<float, 2> muscleVelocity_{};
    std::array<float, 2> pinVelocity_{};
    std::array<int64_t, 2> reviveAt_{-1, -1};
    int64_t steps_ = 0;
};

}  // namespace Bench
