/*
 * Assembles a complete fighter from separate object trees under the level root: the animated
 * character, its ragdoll, the hit volumes, an area anchor and a shadow. The animated bones give
 * the pose and carry the blows, while the drawn shapes and the volumes that take blows hang on the
 * ragdoll bodies. Build works in a fixed order: pose the skeleton, make the ragdoll on it, dress
 * it, wire the character's components while it is inactive, wake it, then add the volumes. Pair
 * links two finished fighters and must come after both builds.
 */
#include "content/scene/FighterFactory.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "content/scene/EffectPresets.h"
#include "content/scene/FightLayers.h"
#include "content/scene/FighterLooks.h"
#include "content/scene/FighterMaterials.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/HumanoidDescription.h"
#include "engine/anim/RagdollController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/Fighter.h"
#include "game/Game/FighterSpacing.h"
#include "game/Game/HadoSpawner.h"
#include "game/Game/HitBox.h"
#include "game/Game/HurtBox.h"
#include "game/Game/Lighning.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Game/SkinDataObject.h"
#include "zandortools/AudioManager/AudioManager.h"

namespace Content {

namespace {

using B = Engine::HumanBodyBones;

constexpr int SkinMaterial = FighterMaterials::Skin;
constexpr int ShirtMaterial = FighterMaterials::Shirt;
constexpr int PantsMaterial = FighterMaterials::Pants;
constexpr int ShoesMaterial = FighterMaterials::Shoes;

constexpr int MaterialOf(B bone) {
    return FighterMaterials::Of(bone);
}

// The layer is set explicitly because it decides, through FightLayers, what the object's collider
// meets.
Engine::SceneObject& Child(const char* name, Engine::Transform& parent, int layer) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
    object.Layer(layer);
    return object;
}

// A trigger that takes blows, riding on a ragdoll body.
Game::HurtBox& AddHurtVolume(Engine::Rigidbody& body, Game::Fighter& owner, glm::vec3 offset,
                             glm::vec3 size, bool head, bool shield) {
    // The offset is in the body's own space, so the volume moves and turns with it. For the head
    // only size.x counts, as the sphere's diameter: 0.28 gives a radius of 0.14.
    Engine::SceneObject& object = Child(shield ? "Shield"
                                        : head ? "HeadHurtbox"
                                               : "Hurtbox",
                                        body.GetTransform(), FightLayers::HurtVolume);
    object.Tag(Game::HurtBox::Tag);
    object.GetTransform().LocalPosition(offset);
    if (head) {
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.Radius(size.x * 0.5f);
        sphere.IsTrigger(true);
    } else {
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.Size(size);
        box.IsTrigger(true);
    }
    auto& hurtBox = object.AddComponent<Game::HurtBox>();
    hurtBox.fighter = &owner;
    hurtBox.head = head;
    hurtBox.shield = shield;
    return hurtBox;
}

// A trigger that follows a fist or foot of the animated character and lands the attack.
Game::HitBox& AddHitVolume(Engine::Transform& levelRoot, Game::Fighter& owner,
                           Engine::SceneObject& limb, float radius, float knockBack, bool knockDown,
                           Engine::Color sparks) {
    // The volume hangs on the level root and not on the limb; bodyParent names the limb it belongs
    // to. It starts at the limb's world position so that it does not begin at the root's origin.
    Engine::SceneObject& object = Child("Hitbox", levelRoot, FightLayers::HitVolume);
    object.GetTransform().Position(limb.GetTransform().Position());
    auto& body = object.AddComponent<Engine::Rigidbody>();
    // Kinematic, so that gravity and contacts do not move the volume; its place is set from
    // outside the simulation.
    body.IsKinematic(true);
    body.UseGravity(false);
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    sphere.Radius(radius);
    sphere.IsTrigger(true);
    auto& hitBox = object.AddComponent<Game::HitBox>();
    hitBox.fighter = &owner;
    hitBox.bodyParent = &limb;
    hitBox.knockBack = knockBack;
    hitBox.knockDown = knockDown;
    hitBox.ps = &EffectPresets::HitSparks(object.GetTransform(), sparks);
    // Without an audio manager the sound is simply left unset, and the fighter can still be built.
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        hitBox.audioData = audio->FindAudioData("PunchHit");
    }
    return hitBox;
}

// Draws every ragdoll body: boxes for the trunk, capsules from joint to joint for the limbs,
// a sphere for the head, and the fists and feet at the ends of the forearms and shins.
void AddSegments(Engine::RagdollController& ragdoll, const Engine::HumanoidDescription& shape,
                 Game::SegmentedMesh& mesh) {
    // Bones without a ragdoll body are passed over. For the others the renderer goes on the body's
    // own object, so the drawn shape follows the physics without further code.
    for (B bone : Engine::HumanBones::All()) {
        Engine::Rigidbody* body = ragdoll.GetBody(bone);
        if (body == nullptr) {
            continue;
        }
        Engine::SceneObject& object = body->Owner();
        const Engine::HumanBoneDefinition& definition = shape.Bone(bone);
        auto& segment = object.AddComponent<Engine::MeshRenderer>();
        if (auto* box = object.GetComponent<Engine::BoxCollider>(); box != nullptr) {
            segment.shape = Engine::PrimitiveShape::Box;
            // Drawn 4% larger than the collider: a side of 0.30 shows as 0.312.
            segment.size = box->Size() * 1.04f;
            segment.center = box->Center();
        } else if (bone == B::Head) {
            segment.shape = Engine::PrimitiveShape::Sphere;
            segment.size = glm::vec3(0.22f, 0.26f, 0.23f);
            // A bone's body has its origin at the joint, so half the bone length along its
            // direction puts the sphere at the middle of the head.
            segment.center = definition.direction * (0.5f * definition.length);
        } else {
            segment.SpanCapsule(glm::vec3(0.0f), definition.direction * definition.length,
                                definition.radius);
        }
        mesh.AddSegment(segment, MaterialOf(bone));
    }
    const std::pair<B, B> ends[] = {{B::LeftHand, B::LeftLowerArm},
                                    {B::RightHand, B::RightLowerArm},
                                    {B::LeftFoot, B::LeftLowerLeg},
                                    {B::RightFoot, B::RightLowerLeg}};
    for (const auto& [bone, parent] : ends) {
        Engine::Rigidbody* body = ragdoll.GetBody(parent);
        if (body == nullptr) {
            continue;
        }
        const Engine::HumanBoneDefinition& parentDefinition = shape.Bone(parent);
        const Engine::HumanBoneDefinition& definition = shape.Bone(bone);
        // A hand or foot is drawn on a child of the forearm or shin body, placed at the far end of
        // that bone, so it moves rigidly with it.
        Engine::SceneObject& object = Engine::SceneObject::Create(
            std::string(Engine::HumanBones::Name(bone)), &body->GetTransform());
        object.GetTransform().LocalPosition(parentDefinition.direction * parentDefinition.length);
        auto& segment = object.AddComponent<Engine::MeshRenderer>();
        const bool hand = bone == B::LeftHand || bone == B::RightHand;
        // Hands get a fixed fist size, 0.10 long with a radius of 0.055; feet keep the length of
        // their definition and are drawn 1.2 times as thick.
        segment.SpanCapsule(glm::vec3(0.0f),
                            definition.direction * (hand ? 0.10f : definition.length),
                            hand ? 0.055f : definition.radius * 1.2f);
        // The material is that of the hand or foot itself, not of the limb that carries it.
        mesh.AddSegment(segment, MaterialOf(bone));
    }
    if (Engine::Rigidbody* head = ragdoll.GetBody(B::Head); head != nullptr) {
        FighterLooks::AddEyes(head->GetTransform());
    }
}

// The hats, gloves and belts of the catalogue, each hidden until it is dressed.
void AddGarments(Engine::RagdollController& ragdoll, const Engine::HumanoidDescription& shape,
                 const FighterParts& parts) {
    // A piece finds its anchors by slot: one for a hat or belt, up to two for gloves. A piece of
    // another slot, or one whose body is missing, gets no anchor and adds nothing.
    for (const GarmentPiece& piece : parts.garments) {
        std::vector<Engine::Transform*> anchors;
        if (piece.slot == Game::SkinTypes::Hat) {
            if (Engine::Rigidbody* head = ragdoll.GetBody(B::Head)) {
                anchors.push_back(&head->GetTransform());
            }
        } else if (piece.slot == Game::SkinTypes::Belt) {
            if (Engine::Rigidbody* hips = ragdoll.GetBody(B::Hips)) {
                anchors.push_back(&hips->GetTransform());
            }
        } else if (piece.slot == Game::SkinTypes::Gloves) {
            for (B arm : {B::LeftLowerArm, B::RightLowerArm}) {
                if (Engine::Rigidbody* body = ragdoll.GetBody(arm)) {
                    anchors.push_back(&body->GetTransform());
                }
            }
        }
        for (Engine::Transform* anchor : anchors) {
            // Only gloves are fitted to a forearm; for hats and belts this stays null.
            const Engine::HumanBoneDefinition* forearm = nullptr;
            if (piece.slot == Game::SkinTypes::Gloves) {
                const B arm = anchor == &ragdoll.GetBody(B::LeftLowerArm)->GetTransform()
                                  ? B::LeftLowerArm
                                  : B::RightLowerArm;
                forearm = &shape.Bone(arm);
            }
            FighterLooks::AddGarment(*anchor, piece, forearm);
        }
    }
}

}  // namespace

Game::Fighter& FighterFactory::Build(Engine::Transform& levelRoot, const Options& options,
                                     const FighterParts& parts) {
    const float facing = options.ai ? -1.0f : 1.0f;
    const int bodyLayer = options.ai ? FightLayers::ComputerBody : FightLayers::PlayerBody;

    Engine::SceneObject& character = Engine::SceneObject::Create(options.name, &levelRoot);
    // The fighters start on opposite sides of the origin: with a distance of 2 the player stands
    // at z = -2 and the computer at z = 2, turned by half a turn so that they look opposite ways.
    character.GetTransform().Position({0.0f, 0.0f, -facing * options.distance});
    character.GetTransform().Rotation(
        glm::angleAxis(options.ai ? Engine::MathUtil::PI : 0.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    Engine::Skeleton& skeleton = Engine::Skeleton::Build(character);
    auto& animator = character.AddComponent<Engine::Animator>();
    animator.Controller(parts.controller);
    // The ragdoll is made on the pose the bones hold now: the guard, not the rest pose.
    animator.Evaluate(0.0f);

    // The ragdoll root is a sibling of the character, not a child. The bodies therefore do not
    // inherit the character's movement, and they stay active while the character is switched off
    // below.
    Engine::SceneObject& ragdollRoot =
        Engine::SceneObject::Create(options.name + " Ragdoll", &levelRoot);
    ragdollRoot.Layer(bodyLayer);
    Engine::RagdollController& ragdoll = Engine::RagdollController::Build(ragdollRoot, skeleton);
    const Engine::HumanoidDescription& shape = skeleton.Description();

    auto& mesh = ragdollRoot.AddComponent<Game::SegmentedMesh>();
    // Garments are textures over white cloth (a plain white outfit until dressed); the body
    // keeps its skin tone under any body texture.
    mesh.Materials(FighterLooks::PlainMaterials());
    AddSegments(ragdoll, shape, mesh);
    AddGarments(ragdoll, shape, parts);

    // The fighter itself, set up before its creation hook (which gathers the garments).
    character.SetActive(false);
    auto& fighter = character.AddComponent<Game::Fighter>();
    fighter.ai = options.ai;
    fighter.ragdoll = &ragdoll;
    // Takes the first child of the ragdoll root to be the hips, so this rests on the order in
    // which the bodies are created. The shadow uses the same object as its target.
    fighter.ragdollHips = ragdoll.GetTransform().ChildCount() > 0
                              ? &ragdoll.GetTransform().GetChild(0)->Owner()
                              : nullptr;
    fighter.skinedMesh = &mesh;
    fighter.Head = skeleton.GetBoneObject(B::Head);
    // These must be the slots that MaterialOf gave the segments; otherwise dressing the fighter
    // would change the wrong parts.
    fighter.skinMatIndex = SkinMaterial;
    fighter.shirtMatIndex = ShirtMaterial;
    fighter.pantsMatIndex = PantsMaterial;
    fighter.shoesMatIndex = ShoesMaterial;
    // Jump and dodge get a dust system each, so one can play without disturbing the other.
    fighter.jumpFx = &EffectPresets::Dust(character.GetTransform());
    fighter.dodgeFx = &EffectPresets::Dust(character.GetTransform());
    fighter.uppercutFx =
        &EffectPresets::Rising(character.GetTransform(), {1.0f, 0.55f, 0.15f, 0.9f});

    auto& spawner = character.AddComponent<HadoSpawner>();
    spawner.HadoPrefab = parts.fireball;
    spawner.BeamPrefab = parts.beam;
    spawner.TornadoPrefab = parts.tornado;
    spawner.BombPrefab = parts.bomb;
    spawner.WeaponsPrefab = parts.weapons;
    spawner.DragonSummonPrefab = parts.dragon;
    spawner.summonFX = &EffectPresets::Rising(character.GetTransform(), {0.9f, 0.2f, 0.1f, 0.9f});

    // The anchor hangs on the level root so that an area attack can strike away from the fighter.
    // Its effects and hit volume are children of it, so moving the anchor moves them all.
    Engine::SceneObject& anchor = Engine::SceneObject::Create(options.name + " Area", &levelRoot);
    auto& area = character.AddComponent<Game::Lighning>();
    area.lightningTransform = &anchor;
    area.lightningPS =
        &EffectPresets::Falling(anchor.GetTransform(), {1.0f, 0.95f, 0.4f, 1.0f}, 0.12f);
    area.groundSlamPS = &EffectPresets::Shards(anchor.GetTransform(), {0.55f, 0.42f, 0.3f, 1.0f});
    area.meteorPs =
        &EffectPresets::Falling(anchor.GetTransform(), {1.0f, 0.35f, 0.1f, 1.0f}, 0.35f);
    area.IcePS = &EffectPresets::Shards(anchor.GetTransform(), {0.6f, 0.85f, 1.0f, 1.0f});
    {
        Engine::SceneObject& volume =
            Child("AreaHitbox", anchor.GetTransform(), FightLayers::HitVolume);
        // Raised by 1 so that the box, 2.2 high, reaches from 0.1 below the anchor to 2.1 above
        // it.
        volume.GetTransform().LocalPosition({0.0f, 1.0f, 0.0f});
        auto& body = volume.AddComponent<Engine::Rigidbody>();
        body.IsKinematic(true);
        body.UseGravity(false);
        auto& box = volume.AddComponent<Engine::BoxCollider>();
        box.Size({1.2f, 2.2f, 1.2f});
        box.IsTrigger(true);
        // bodyParent is left unset, as this volume goes with the anchor and not with a limb.
        auto& hitBox = volume.AddComponent<Game::HitBox>();
        hitBox.fighter = &fighter;
        hitBox.knockBack = 1.5f;
        hitBox.knockDown = true;
        // Starts inactive so that it lands nothing until it is switched on through area.hitVolume.
        volume.SetActive(false);
        area.hitVolume = &volume;
    }
    // Must stay below the setup of the fighter, the spawner and the area component: waking the
    // character earlier would run their creation hooks on fields that are not yet filled.
    character.SetActive(true);

    // Only chest, hips and head take blows; arms and legs get no hurt volume. Each is added only
    // if the ragdoll has that body.
    if (Engine::Rigidbody* chest = ragdoll.GetBody(B::Chest)) {
        AddHurtVolume(*chest, fighter, {0.0f, 0.14f, 0.0f}, {0.40f, 0.34f, 0.30f}, false, false);
    }
    if (Engine::Rigidbody* hips = ragdoll.GetBody(B::Hips)) {
        AddHurtVolume(*hips, fighter, glm::vec3(0.0f), {0.36f, 0.24f, 0.26f}, false, false);
    }
    if (Engine::Rigidbody* head = ragdoll.GetBody(B::Head)) {
        AddHurtVolume(*head, fighter, {0.0f, 0.12f, 0.0f}, glm::vec3(0.28f), true, false);
    }
    if (options.shield) {
        if (Engine::Rigidbody* forearm = ragdoll.GetBody(B::LeftLowerArm)) {
            Game::HurtBox& shieldBox = AddHurtVolume(*forearm, fighter, {-0.15f, 0.0f, 0.12f},
                                                     {0.10f, 0.50f, 0.42f}, false, true);
            // The visible shield shares the trigger's object and is slightly smaller than it, 0.48
            // by 0.40 against 0.50 by 0.42. It is not a segment of `mesh`, so it keeps its own
            // material.
            auto& look = shieldBox.Owner().AddComponent<Engine::MeshRenderer>();
            look.shape = Engine::PrimitiveShape::Box;
            look.size = {0.05f, 0.48f, 0.40f};
            look.material = Engine::Material::Lit({0.55f, 0.75f, 0.95f, 0.75f});
        }
    }
    const Engine::Color sparks = options.ai ? Engine::Color{1.0f, 0.55f, 0.3f, 1.0f}
                                            : Engine::Color{1.0f, 0.9f, 0.35f, 1.0f};
    // Punches push the victim back; kicks knock it down.
    const std::array<std::pair<B, bool>, 4> limbs = {
        {{B::LeftHand, false}, {B::RightHand, false}, {B::LeftFoot, true}, {B::RightFoot, true}}};
    // The limbs are looked up in the skeleton and not in the ragdoll, so blows follow the
    // animation even when the bodies lag behind it. Feet get the larger radius and the stronger
    // push, 0.15 and 1.4 against 0.10 and 1.0 for fists.
    for (const auto& [bone, knockDown] : limbs) {
        if (Engine::SceneObject* limb = skeleton.GetBoneObject(bone); limb != nullptr) {
            const bool foot = bone == B::LeftFoot || bone == B::RightFoot;
            AddHitVolume(levelRoot, fighter, *limb, foot ? 0.15f : 0.10f, foot ? 1.4f : 1.0f,
                         knockDown, sparks);
        }
    }

    auto& shadow = Engine::SceneObject::Create(options.name + " Shadow", &levelRoot)
                       .AddComponent<Engine::BlobShadow>();
    // Follows the ragdoll and not the animated character, so the shadow stays under the body that
    // is seen.
    shadow.target = fighter.ragdollHips;
    shadow.radius = 0.45f;
    shadow.opacity = 0.5f;
    shadow.restHeight = 0.95f;
    return fighter;
}

// Call once per pair, after both fighters are built: it reads the ragdoll pointers that Build
// sets, and a second call would add another spacing component.
void FighterFactory::Pair(Game::Fighter& player, Game::Fighter& computer) {
    player.opponent = &computer;
    computer.opponent = &player;
    // One component on the player serves both fighters, as it holds both ragdolls; the computer
    // needs none of its own.
    auto& spacing = player.Owner().AddComponent<Game::FighterSpacing>();
    spacing.first = player.ragdoll;
    spacing.second = computer.ragdoll;
}

}  // namespace Content
