/*
 * Builds the stage as a tree of scene objects under one "Arena" root, all in world units with the
 * floor's top at height zero. Each visible piece goes through one helper that gives it a mesh and,
 * when asked, a collider of the same size. Only the floor and the two end walls are solid; the
 * mat, pillars and lanterns are scenery that bodies pass through.
 */
#include "content/scene/ArenaBuilder.h"

#include "content/scene/FightLayers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/TextureLibrary.h"

namespace Content {

namespace {

// The position is the box's centre, so a block standing on the floor needs a y of half its height.
// Mesh and collider share one size and cannot drift apart.
Engine::SceneObject& Block(const char* name, Engine::Transform* parent, glm::vec3 position,
                           glm::vec3 size, const Engine::Material& material, bool solid) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
    object.Layer(FightLayers::Arena);
    object.GetTransform().Position(position);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.shape = Engine::PrimitiveShape::Box;
    renderer.size = size;
    renderer.material = material;
    if (solid) {
        object.AddComponent<Engine::BoxCollider>().Size(size);
    }
    return object;
}

}  // namespace

void ArenaBuilder::Build(Engine::Transform* parent) {
    Engine::SceneObject& root = Engine::SceneObject::Create("Arena", parent);
    Engine::Transform* arena = &root.GetTransform();

    Engine::Texture& boards = Engine::TextureLibrary::Get().Create("ArenaFloor", 128, 128);
    Engine::ProceduralTexture::Stripes(boards, 8, {0.80f, 0.62f, 0.42f, 1.0f},
                                       {0.72f, 0.54f, 0.36f, 1.0f});
    Engine::Material floor = Engine::Material::Lit(Engine::Color::White(), &boards);
    floor.textureScale = {4.0f, 10.0f};
    // The top of the floor is y = 0: fighters stand on it and the ragdolls fall onto it.
    Block("Floor", arena, {0.0f, -0.25f, 0.0f}, {FloorWidth, 0.5f, FloorLength}, floor, true);
    // Spans y = 0 to 0.004, just enough to keep its top from flickering against the floor's. It
    // has no collider, so bodies rest on the floor itself.
    Block("Mat", arena, {0.0f, 0.002f, 0.0f}, {3.2f, 0.004f, 30.0f},
          Engine::Material::Lit({0.78f, 0.22f, 0.20f, 1.0f}), false);

    const Engine::Material wall = Engine::Material::Lit({0.55f, 0.45f, 0.38f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Half the 0.5 thickness is added to WallZ: the centre lies at 16.75 and the inner face at
        // 16.5.
        Block("Wall", arena, {0.0f, 2.0f, side * (WallZ + 0.25f)}, {FloorWidth, 4.0f, 0.5f}, wall,
              true);
    }
    const Engine::Material pillar = Engine::Material::Lit({0.45f, 0.16f, 0.12f, 1.0f});
    const Engine::Material lantern = Engine::Material::Unlit({1.0f, 0.85f, 0.45f, 1.0f});
    // Five pillars, at z = -12, -6, 0, 6 and 12; these values are exact in float, so the last one
    // is not lost to rounding.
    for (float z = -12.0f; z <= 12.0f; z += 6.0f) {
        Block("Pillar", arena, {-4.5f, 1.6f, z}, {0.5f, 3.2f, 0.5f}, pillar, false);
        Engine::SceneObject& light = Block("Lantern", arena, {-4.5f, 2.6f, z + 0.001f},
                                           {0.35f, 0.45f, 0.35f}, lantern, false);
        light.GetComponent<Engine::MeshRenderer>()->shape = Engine::PrimitiveShape::Sphere;
    }

    Engine::SceneObject& sun = Engine::SceneObject::Create("Sun", arena);
    sun.GetTransform().LocalEulerAngles({50.0f, -60.0f, 0.0f});
    sun.AddComponent<Engine::Light>();
}

}  // namespace Content
