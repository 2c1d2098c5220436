/*
 * Creates ready-configured particle systems, each on a new child object of the given parent. A
 * shared helper first turns off continuous emission, looping and automatic start, and each preset
 * then sets only what differs. Most presets are therefore one-shot effects that the caller has to
 * play, while the trail turns looping and automatic start back on. The particle caps leave room
 * above what one run emits, so keep them in step when raising a burst, rate or lifetime.
 */
#include "content/scene/EffectPresets.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"

namespace Content {

namespace {

// A preset that sets neither bursts nor a rate on top of this would emit nothing by its own
// settings.
Engine::ParticleSystem& NewEffect(Engine::Transform& parent, const char* name) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
    auto& effect = object.AddComponent<Engine::ParticleSystem>();
    effect.rateOverTime = 0.0f;
    effect.looping = false;
    effect.playOnAwake = false;
    return effect;
}

}  // namespace

Engine::ParticleSystem& EffectPresets::HitSparks(Engine::Transform& parent, Engine::Color color) {
    Engine::ParticleSystem& effect = NewEffect(parent, "HitSparks");
    effect.duration = 0.2f;
    effect.bursts = {{0.0f, 18}};
    effect.startLifetime = 0.35f;
    effect.startSpeed = 4.0f;
    effect.startSize = 0.07f;
    effect.startColor = color;
    effect.gravityModifier = 0.6f;
    effect.drag = 2.0f;
    effect.maxParticles = 40;
    effect.coneAngle = 80.0f;
    effect.shapeRadius = 0.05f;
    return effect;
}

Engine::ParticleSystem& EffectPresets::Dust(Engine::Transform& parent) {
    Engine::ParticleSystem& effect = NewEffect(parent, "Dust");
    effect.duration = 0.2f;
    effect.bursts = {{0.0f, 14}};
    effect.startLifetime = 0.5f;
    effect.startSpeed = 1.6f;
    effect.startSize = 0.16f;
    effect.startColor = {0.82f, 0.76f, 0.66f, 0.8f};
    effect.drag = 3.0f;
    effect.maxParticles = 30;
    effect.coneAngle = 88.0f;
    effect.shapeRadius = 0.25f;
    return effect;
}

Engine::ParticleSystem& EffectPresets::Rising(Engine::Transform& parent, Engine::Color color) {
    Engine::ParticleSystem& effect = NewEffect(parent, "Rising");
    // Pitched the opposite way to Falling, so the narrow cone points up instead of down.
    effect.GetTransform().LocalEulerAngles({-90.0f, 0.0f, 0.0f});
    effect.duration = 0.4f;
    // Over the 0.4 s duration this adds about 24 particles to the burst of 10, some 34 in all
    // against a cap of 60.
    effect.rateOverTime = 60.0f;
    effect.bursts = {{0.0f, 10}};
    effect.startLifetime = 0.45f;
    effect.startSpeed = 3.0f;
    effect.startSize = 0.12f;
    effect.startColor = color;
    effect.drag = 1.0f;
    effect.maxParticles = 60;
    effect.coneAngle = 15.0f;
    effect.shapeRadius = 0.3f;
    return effect;
}

Engine::ParticleSystem& EffectPresets::Falling(Engine::Transform& parent, Engine::Color color,
                                               float size) {
    Engine::ParticleSystem& effect = NewEffect(parent, "Falling");
    // Starts 6 m above the parent. At 18 m/s for 0.35 s a particle covers 6.3 m, just enough to
    // reach the anchor, so change height, speed and lifetime together.
    effect.GetTransform().LocalPosition({0.0f, 6.0f, 0.0f});
    effect.GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
    effect.duration = 0.3f;
    effect.rateOverTime = 120.0f;
    effect.startLifetime = 0.35f;
    effect.startSpeed = 18.0f;
    effect.startSize = size;
    effect.startColor = color;
    effect.maxParticles = 80;
    effect.coneAngle = 3.0f;
    effect.shapeRadius = 0.1f;
    return effect;
}

Engine::ParticleSystem& EffectPresets::Shards(Engine::Transform& parent, Engine::Color color) {
    Engine::ParticleSystem& effect = NewEffect(parent, "Shards");
    effect.GetTransform().LocalEulerAngles({-90.0f, 0.0f, 0.0f});
    effect.duration = 0.2f;
    effect.bursts = {{0.0f, 30}};
    effect.startLifetime = 0.6f;
    effect.startSpeed = 5.0f;
    effect.startSize = 0.12f;
    effect.startColor = color;
    // Full gravity pulls the upward burst back down; HitSparks uses 0.6, and the other presets
    // leave this setting alone.
    effect.gravityModifier = 1.0f;
    effect.maxParticles = 40;
    effect.coneAngle = 60.0f;
    effect.shapeRadius = 0.4f;
    return effect;
}

Engine::ParticleSystem& EffectPresets::Trail(Engine::Transform& parent, Engine::Color color) {
    Engine::ParticleSystem& effect = NewEffect(parent, "Trail");
    effect.duration = 1.0f;
    // Unlike the other presets this one starts by itself and keeps emitting, so whoever owns the
    // projectile has to stop or remove it.
    effect.looping = true;
    effect.playOnAwake = true;
    effect.rateOverTime = 40.0f;
    effect.startLifetime = 0.3f;
    effect.startSpeed = 0.3f;
    effect.startSize = 0.18f;
    effect.startColor = color;
    // At 40 particles a second living 0.3 s, about 12 are alive at once, half the cap.
    effect.maxParticles = 24;
    effect.coneAngle = 180.0f;
    effect.shapeRadius = 0.1f;
    return effect;
}

}  // namespace Content
