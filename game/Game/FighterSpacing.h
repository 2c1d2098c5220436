#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RagdollController;
class Rigidbody;
}  // namespace Engine

namespace Game {

// Keeps two fighters' trunks and heads from passing through each other. Each fighter's hips,
// spine, chest and head count as the balls their colliders hold; every physics step, after both
// ragdolls have set their drive (hence the late order) and before the simulation moves them,
// any pair of balls, one of each fighter, that would end the step overlapping is given equal
// and opposite velocity changes along the line between their centres (mass weighted, momentum
// kept) so that it ends the step touching, and a pair already overlapping is pushed most of the
// way apart. The pins pull the bodies back towards their animated poses on the next step, so
// the fighters lean on each other instead of merging, and a blow that flings one body at the
// other stops at its surface instead of going through it between two steps. What the joints
// still push together within a step (a centimetre or two) is taken out of the positions once a
// frame, before the frame is drawn.
//
// Kinematic bodies (a ragdoll following its pose without simulation) are not moved; the other
// body takes the whole change. Set `first` and `second` (the two ragdolls) before the first
// physics step; their bodies are looked up on the first step (and again if a hips body is gone).
class FighterSpacing : public Engine::Component {
public:
    // After the ragdolls' drive (RagdollController::ExecutionOrder).
    static constexpr int ExecutionOrder = 110;
    // Gap (metres) the balls are kept apart by, so that touching surfaces do not flicker.
    static constexpr float Margin = 0.02f;
    // Share of an existing overlap taken back in one step.
    static constexpr float PushOutShare = 0.8f;

    Engine::Ref<Engine::RagdollController> first;
    Engine::Ref<Engine::RagdollController> second;

    // The trunk and head balls of a ragdoll: the body, its radius (metres).
    struct Ball {
        Engine::Ref<Engine::Rigidbody> body;
        float radius = 0.0f;
    };
    static constexpr size_t BallCount = 4;
    using Balls = std::array<Ball, BallCount>;
    static Balls BallsOf(const Engine::RagdollController& ragdoll);

    // Applies the velocity changes one step of `seconds` needs for every pair of balls.
    static void Separate(Balls& a, Balls& b, float seconds);
    // Moves every overlapping pair of balls apart until they touch (mass weighted).
    static void PushApart(Balls& a, Balls& b);

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    bool Bind();

    Balls firstBalls_{};
    Balls secondBalls_{};
};

}  // namespace Game
