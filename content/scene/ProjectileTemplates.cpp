/*
 * Defines how each kind of projectile is built, as one template with a callback per kind. Every
 * callback passes a ProjectileLook to MakeProjectile, which creates the shared parts: a kinematic
 * body, a trigger sphere, a visible child and the Hadouken component that links them. Tornado,
 * weapons and dragon then alter the visible child that it returns through the component. The
 * collider stays on the root, so changing the visible shape does not change what the projectile
 * hits.
 */
#include "content/scene/ProjectileTemplates.h"

#include <string>
#include <vector>

#include "content/scene/EffectPresets.h"
#include "content/scene/FightLayers.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Fighter.h"
#include "game/Game/Hadouken.h"
#include "game/Game/RandomWeapon.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Content {

namespace {

// Filled by position in the callbacks below, so reordering or inserting a field changes their
// meaning. The two flags come last and default to false, so plain projectiles leave them out.
struct ProjectileLook {
    const char* name;
    Engine::Color color;
    float radius;
    float speed;
    const char* spawnSound;
    const char* hitSound;
    bool beam = false;
    bool tornado = false;
};

// Null when there is no audio manager or no id, so a projectile can be built without sound.
ZandorTools::AudioManager::AudioData* Sound(const char* id) {
    auto* audio = ZandorTools::AudioManager::AudioManager::Instance();
    return audio != nullptr && id != nullptr ? audio->FindAudioData(id) : nullptr;
}

Engine::MeshRenderer& Ball(Engine::SceneObject& object, Engine::Color color, float radius) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.shape = Engine::PrimitiveShape::Sphere;
    // The size is a full width, so the radius is doubled: 0.22 gives a ball 0.44 across, matching
    // the trigger of radius 0.22.
    renderer.size = glm::vec3(radius * 2.0f);
    renderer.material = Engine::Material::Unlit(color);
    // Emission repeats the base colour on top of the unlit material.
    renderer.material.emission = color;
    return renderer;
}

// The common body of every projectile: placed at chest height in front of the spawner and
// turned so that its −up axis points where the fighter faces.
Game::Hadouken& MakeProjectile(Engine::SceneObject& root, const ProjectileLook& look) {
    root.Name(look.name);
    root.Layer(FightLayers::Projectile);
    root.GetTransform().LocalPosition({0.0f, 1.25f, 0.55f});
    root.GetTransform().LocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& body = root.AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, so forces neither push it nor make it drop.
    body.IsKinematic(true);
    body.UseGravity(false);
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.Radius(look.radius);
    // A trigger reports overlaps without blocking, so the projectile does not shove the fighter it
    // meets.
    trigger.IsTrigger(true);

    // The visible part is a child of its own, so it can be reshaped or turned without touching the
    // root's collider and direction.
    Engine::SceneObject& visible = Engine::SceneObject::Create("Projectile", &root.GetTransform());
    Ball(visible, look.color, look.radius);
    EffectPresets::Trail(visible.GetTransform(), look.color);

    auto& projectile = root.AddComponent<Game::Hadouken>();
    // Searched upwards through the parents, so the root must already hang below the fighter when
    // the callback runs.
    projectile.fighter = root.GetComponentInParent<Game::Fighter>();
    projectile.speed = look.speed;
    projectile.projectile = &visible;
    projectile.collider = &trigger;
    projectile.kameha = look.beam;
    projectile.tornado = look.tornado;
    // The sparks hang on the root beside the visible child, not below it, so hiding that child
    // does not hide them.
    projectile.HitPs = &EffectPresets::HitSparks(root.GetTransform(), look.color);
    projectile.spawnAudioData = Sound(look.spawnSound);
    projectile.audioData = Sound(look.hitSound);
    // Only the beam gets a line, which widens from 0.35 at its start to 0.5 at its end and fades
    // to nearly opaque white.
    if (look.beam) {
        auto& line = Engine::SceneObject::Create("BeamLine", &root.GetTransform())
                         .AddComponent<Engine::LineRenderer>();
        line.startWidth = 0.35f;
        line.endWidth = 0.5f;
        line.startColor = look.color;
        line.endColor = {1.0f, 1.0f, 1.0f, 0.9f};
        // Its points are world positions, so the root's -90 degree turn does not apply to them.
        line.useWorldSpace = true;
        projectile.lineRendrers.emplace_back(line);
    }
    return projectile;
}

}  // namespace

// The callbacks capture nothing, so the templates depend on no outside object staying alive;
// sounds are looked up when a callback runs.
ProjectileTemplates::ProjectileTemplates()
    : fireball_(
          "Fireball",
          [](Engine::SceneObject& root) {
              MakeProjectile(
                  root,
                  {"Fireball", {1.0f, 0.45f, 0.1f, 1.0f}, 0.22f, 7.0f, "FireBall", "FireHit"});
          }),
      beam_(
          "Beam",
          [](Engine::SceneObject& root) {
              // The trailing true sets `beam`, which adds the line and sets `kameha`.
              MakeProjectile(
                  root,
                  {"Beam", {0.55f, 0.8f, 1.0f, 1.0f}, 0.25f, 10.0f, "Beam", "Hit_Lightning", true});
          }),
      tornado_("Tornado",
               [](Engine::SceneObject& root) {
                   // `beam` has to be written out as false here to reach `tornado`, the field
                   // after it.
                   Game::Hadouken& projectile = MakeProjectile(root, {"Tornado",
                                                                      {0.6f, 0.95f, 0.85f, 0.8f},
                                                                      0.35f,
                                                                      5.0f,
                                                                      "Tornado",
                                                                      "TornadoHit",
                                                                      false,
                                                                      true});
                   if (Engine::SceneObject* visible = projectile.projectile.Get()) {
                       // MakeProjectile put a MeshRenderer on this child through Ball, so the
                       // lookup finds one.
                       auto* ball = visible->GetComponent<Engine::MeshRenderer>();
                       ball->shape = Engine::PrimitiveShape::Cylinder;
                       // Replaces only the drawn size; the trigger keeps its radius of 0.35.
                       ball->size = {0.5f, 1.4f, 0.5f};
                       // Upright again: the root lies along the fight line.
                       visible->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
                   }
               }),
      bomb_("Bomb",
            [](Engine::SceneObject& root) {
                MakeProjectile(
                    root,
                    {"Bomb", {0.15f, 0.15f, 0.18f, 1.0f}, 0.2f, 6.0f, "Throw", "Hit_Meteor_Stomp"});
            }),
      weapons_("Weapons",
               [](Engine::SceneObject& root) {
                   // The ball from MakeProjectile stays in place: it is 0.32 across, so the
                   // blades, 0.34 wide, stick out just beyond it.
                   Game::Hadouken& projectile = MakeProjectile(
                       root,
                       {"Weapons", {0.75f, 0.78f, 0.82f, 1.0f}, 0.16f, 9.0f, "Throw", "Hit_Throw"});
                   // Blades of three looks; one shows per throw.
                   auto& pick = root.AddComponent<Game::RandomWeapon>();
                   const Engine::Color looks[] = {{0.8f, 0.8f, 0.85f, 1.0f},
                                                  {0.3f, 0.3f, 0.35f, 1.0f},
                                                  {0.9f, 0.75f, 0.2f, 1.0f}};
                   for (const Engine::Color& color : looks) {
                       Engine::SceneObject& blade = Engine::SceneObject::Create(
                           "Blade", projectile.projectile.Get() != nullptr
                                        ? &projectile.projectile->GetTransform()
                                        : &root.GetTransform());
                       auto& renderer = blade.AddComponent<Engine::MeshRenderer>();
                       renderer.shape = Engine::PrimitiveShape::Box;
                       renderer.size = {0.34f, 0.04f, 0.34f};
                       renderer.material = Engine::Material::Lit(color);
                       // All blades start hidden, so that none shows before one has been picked.
                       blade.SetActive(false);
                       pick.weapons.emplace_back(blade);
                   }
               }),
      dragon_("Dragon", [](Engine::SceneObject& root) {
          Game::Hadouken& projectile = MakeProjectile(
              root, {"Dragon", {0.9f, 0.15f, 0.1f, 1.0f}, 0.4f, 6.0f, "Dragon", "FireHit"});
          if (Engine::SceneObject* visible = projectile.projectile.Get()) {
              auto* ball = visible->GetComponent<Engine::MeshRenderer>();
              ball->shape = Engine::PrimitiveShape::Capsule;
              // Unlike the tornado, the child is not turned back, so the 1.6 long axis follows the
              // root's and the capsule lies along the flight direction.
              ball->size = {0.5f, 1.6f, 0.5f};
          }
      }) {}

}  // namespace Content
