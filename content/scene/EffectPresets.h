#pragma once

#include "engine/math/Color.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Content {

// The fight's particle effects, as bursts on a new child object of `parent` (stopped until
// played). Sizes in metres, times in seconds.
class EffectPresets {
public:
    EffectPresets() = delete;

    // Bright sparks flying out of a landed hit.
    static Engine::ParticleSystem& HitSparks(Engine::Transform& parent, Engine::Color color);
    // A ring of dust at the feet (jumps, dodges, landings).
    static Engine::ParticleSystem& Dust(Engine::Transform& parent);
    // A rising column of flame or energy (uppercuts, auras, summons).
    static Engine::ParticleSystem& Rising(Engine::Transform& parent, Engine::Color color);
    // A bolt falling from the sky onto the anchor (lightning, meteors).
    static Engine::ParticleSystem& Falling(Engine::Transform& parent, Engine::Color color,
                                           float size);
    // A burst of shards around the anchor (ice, ground slams).
    static Engine::ParticleSystem& Shards(Engine::Transform& parent, Engine::Color color);
    // A glowing trail that streams behind a projectile while it flies.
    static Engine::ParticleSystem& Trail(Engine::Transform& parent, Engine::Color color);
};

}  // namespace Content
