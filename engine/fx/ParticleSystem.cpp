/*
 * Emits particles and moves them in world space. Play resets the cycle and fires the bursts at
 * time 0; each Update then ages the living particles before emitting new ones, so a newborn is
 * first moved on the next update. Continuous emission, bursts and Emit all go through EmitOne,
 * which enforces maxParticles. Stopping ends only the emission, while Update keeps simulating what
 * is left.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
}

template <class F>
void ParticleSystem::ForEachInHierarchy(bool withChildren, F&& call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    Owner().VisitHierarchy(true, [&](const SceneObject& object) {
        for (Component* component : object.Components()) {
            if (auto* system = dynamic_cast<ParticleSystem*>(component); system != nullptr) {
                call(*system);
            }
        }
        return true;
    });
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        // Starts this system alone, so that those below follow their own playOnAwake.
        Play(false);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& system) {
        // A negative maxParticles would turn into a huge size_t, hence the floor at 0.
        system.particles_.reserve(static_cast<size_t>(std::max(0, system.maxParticles)));
        // A system that is already playing keeps its cycle; only a stopped one starts over.
        if (!system.playing_) {
            system.playing_ = true;
            system.cycleTime_ = 0.0f;
            system.emissionCarry_ = 0.0f;
            system.EmitBursts(-1.0f, 0.0f);
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachInHierarchy(withChildren, [clear](ParticleSystem& system) {
        system.playing_ = false;
        if (clear) {
            system.particles_.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

// At the limit the new particle is dropped silently and the living ones are kept.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    const Transform& transform = GetTransform();
    Particle particle;
    particle.position = transform.Position() + Random::InsideUnitSphere() * shapeRadius;
    // A direction within the cone around the local forward axis.
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Picks the cosine evenly between 1 and cos(spread), which spreads directions evenly over the
    // cone's cap instead of crowding its axis. For a 90 degree cone, a Value() of 0.5 gives 60
    // degrees, not 45.
    const float polar = std::acos(1.0f - Random::Value() * (1.0f - std::cos(spread)));
    const float azimuth = Random::Range(0.0f, glm::two_pi<float>());
    const glm::vec3 local(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth),
                          std::cos(polar));
    particle.velocity = transform.TransformDirection(local) * startSpeed;
    // The floor keeps the division by lifetime in Simulate away from zero.
    particle.lifetime = std::max(0.001f, startLifetime);
    particle.size = startSize;
    particle.color = startColor;
    particles_.push_back(particle);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& burst : bursts) {
        // The window excludes from and includes to, so adjoining steps never fire a burst twice. A
        // burst at 0 needs the separate call with from = -1.
        if (burst.time > from && burst.time <= to) {
            for (int i = 0; i < burst.count; ++i) {
                EmitOne();
            }
        }
    }
}

void ParticleSystem::Update() {
    const float deltaTime = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (deltaTime <= 0.0f) {
        return;
    }
    Simulate(deltaTime);
    // Without this exit, a looping system of zero duration would take steps of 0 and the loop
    // below would not end.
    if (duration <= 0.0f) {
        playing_ = false;  // nothing to emit over; Play already fired the bursts at 0
        return;
    }
    // A long frame may cross several cycle ends of a looping effect.
    float remaining = deltaTime;
    while (playing_ && remaining > 0.0f) {
        // Steps stop at the cycle end: with duration 1, cycle time 0.9 and a frame of 0.3, it runs
        // 0.1, wraps, then runs 0.2.
        const float step = std::min(remaining, duration - cycleTime_);
        EmitBursts(cycleTime_, cycleTime_ + step);
        emissionCarry_ += rateOverTime * step;
        // The fraction carries over: at 10 per second, a step of 0.25 adds 2.5, emits 2 and leaves
        // 0.5 for the next.
        while (emissionCarry_ >= 1.0f) {
            emissionCarry_ -= 1.0f;
            EmitOne();
        }
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= duration) {
            if (!looping) {
                playing_ = false;
                break;
            }
            cycleTime_ = 0.0f;
            EmitBursts(-1.0f, 0.0f);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Clamped at 0 so that strong drag stops a particle instead of reversing it: drag 2 over 0.1 s
    // keeps 0.8 of the velocity, drag 20 keeps none.
    const float damping = std::max(0.0f, 1.0f - drag * deltaTime);
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity = (particle.velocity + gravity * deltaTime) * damping;
        particle.position += particle.velocity * deltaTime;
        if (fadeOut) {
            particle.color.a =
                startColor.a * std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace Engine
