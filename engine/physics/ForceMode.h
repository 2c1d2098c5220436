#pragma once

namespace Engine {

// How Rigidbody::AddForce and its relatives read their vector argument.
enum class ForceMode {
    // A force in newtons, applied over the next physics step: Δv = F / mass × step.
    Force,
    // An acceleration in units/s², applied over the next step whatever the mass: Δv = a × step.
    Acceleration,
    // An impulse in newton-seconds, applied at once: Δv = J / mass.
    Impulse,
    // A velocity change in units/s, applied at once whatever the mass: Δv = v.
    VelocityChange,
};

}  // namespace Engine
