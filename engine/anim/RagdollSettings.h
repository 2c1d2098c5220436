#pragma once

namespace Engine {

// How RagdollController::Build makes a ragdoll and how hard it drives it. Every field has a
// default that suits the 1.8 m fighter; values out of range are clamped by Build, with a warning.
//
// The drive works on velocities, once per physics step: for each joint (muscle), the hips and
// head (upright assist) and each body (pin) it predicts the error the coming step would leave if
// nothing acted, and removes a share of it (the "response") at full strength. Muscles act in
// joint space (each changes its own joint's turn only, as an internal torque), the assist and
// the pins then take their share of what is left, so the shares never add up beyond a full
// correction: any response in (0, 1] stays stable (no overshoot that grows step by step),
// whatever the step or the bodies' inertia.
struct RagdollSettings {
    // Kilograms, shared over the bodies by a fixed humanoid distribution (> 0). Default 70.
    float totalMass = 70.0f;

    // Share of a joint's predicted rotation error the muscles remove per step at muscle
    // strength 1, in (0, 1]. Default 0.5.
    float muscleResponse = 0.5f;
    // Share of a body's predicted position error the pin removes per step at pin weight 1, in
    // (0, 1]. Default 0.5.
    float pinResponse = 0.5f;
    // Pin strength is PinWeight ^ pinPower, so a partly pinned body is looser than its weight
    // says (0.65 ^ 4 ≈ 0.18). The same strength carries that share of the body's weight. >= 1.
    // Default 4.
    float pinPower = 4.0f;
    // Fastest the pins chase their targets, units/s relative to the animation (> 0), so a
    // fighter lying far from its pose gets up instead of being flung. Default 5.
    float maxPinSpeed = 5.0f;
    // Share of the hips' and head's predicted rotation error the upright assist removes per
    // step while alive, in [0, 1]; 0 turns the assist off. Default 0.5.
    float uprightResponse = 0.5f;

    // Largest share of a blow one body keeps to itself, units/s (> 0). Default 3. A blow (an
    // impulse or velocity change, see Rigidbody::BlowVelocityChange) flinging one body faster
    // than the rest is more than the joints can hold within a step: the body outruns its
    // neighbours and the ragdoll tears. Before each step the blows are reshaped, momentum kept,
    // so that every body's change lies within this speed of a change common to the whole
    // ragdoll: a struck body moves ahead of its neighbours by at most twice this speed and the
    // rest of the blow carries the whole fighter. Even blows (a push on every body) pass as
    // they are.
    float blowSpread = 3.0f;

    // Cap on the bodies' angular speed and on the turn rate the drive asks for, radians/s (> 0).
    // Default 25.
    float maxAngularVelocity = 25.0f;
    // Rigidbody::Drag and Rigidbody::AngularDrag of every body (>= 0). Defaults 0.05 and 0.5,
    // so a limp body settles instead of swinging on.
    float drag = 0.05f;
    float angularDrag = 0.5f;
    // Whether bodies of one ragdoll collide with each other (bodies joined by a joint never do).
    // Off by default: an animated pose never has to fight its own limbs.
    bool selfCollision = false;
};

}  // namespace Engine
