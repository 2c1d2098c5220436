#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       // seconds since birth
    float lifetime = 1.0f;  // seconds it lives
    float size = 0.1f;
    Color color = Color::White();
};

// A particle effect: emits particles over its duration (continuously and in bursts), moves them
// under gravity and drag, and lets them die at the end of their lifetime. The simulation runs
// headless; the renderer draws Particles(). Randomness comes from the engine's seeded source,
// so a seed replays an effect exactly. Running does not allocate: the particle buffer holds
// maxParticles from the first Play.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };

    // Settings (change them before Play).
    float duration = 1.0f;       // seconds of one emission cycle
    bool looping = false;        // start a new cycle at the end of each
    bool playOnAwake = false;    // Play when the component wakes
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 5.0f;     // units per second along the emission direction
    float startSize = 0.1f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // multiple of the physics gravity, 9.81 units/s² downwards
    float drag = 0.0f;             // fraction of speed lost per second
    int maxParticles = 100;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<Burst> bursts;
    float shapeRadius = 0.0f;  // particles are born within this distance of the object
    float coneAngle = 25.0f;   // degrees around the object's forward axis
    bool useUnscaledTime = false;
    // Particles fade their alpha to 0 over their lifetime.
    bool fadeOut = true;

    // Starts (or restarts after Stop) emitting, and with `withChildren` every particle system
    // below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Emitting (a stopped system with particles still alive is not playing).
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    std::span<const Particle> Particles() const { return particles_; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    template <class F>
    void ForEachInHierarchy(bool withChildren, F&& call);
    void Simulate(float deltaTime);
    void EmitOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emissionCarry_ = 0.0f;
};

}  // namespace Engine
