/*
 * Supplies the common look of drawn fighters: a starting list of four materials, eyes on the head,
 * and garments built as inactive child objects. The garments stay hidden here, each carrying an
 * activator that is tied to its catalogue item.
 */
#include "content/scene/FighterLooks.h"

#include "engine/anim/HumanoidDescription.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/SkinDataObject.h"

namespace Content {

std::vector<Engine::Material> FighterLooks::PlainMaterials() {
    // Position in the list is the slot number: FighterMaterials::Of gives 2 for a lower leg, which
    // picks the third entry, so reordering these would dress the wrong parts.
    const Engine::Color skin{0.93f, 0.76f, 0.62f, 1.0f};
    const Engine::Color cloth{0.96f, 0.96f, 0.96f, 1.0f};
    return {Engine::Material::Lit(skin), Engine::Material::Lit(cloth), Engine::Material::Lit(cloth),
            Engine::Material::Lit(cloth)};
}

void FighterLooks::AddEyes(Engine::Transform& head) {
    for (float side : {-1.0f, 1.0f}) {
        auto& eye = Engine::SceneObject::Create("Eye", &head).AddComponent<Engine::MeshRenderer>();
        eye.shape = Engine::PrimitiveShape::Sphere;
        eye.size = glm::vec3(0.035f);
        eye.center = glm::vec3(0.045f * side, 0.15f, 0.1f);
        eye.material = Engine::Material::Unlit({0.08f, 0.08f, 0.1f, 1.0f});
    }
}

Game::EquippedItemActivator& FighterLooks::AddGarment(Engine::Transform& anchor,
                                                      const GarmentPiece& look,
                                                      const Engine::HumanBoneDefinition* forearm) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Garment", &anchor);
    object.SetActive(false);
    glm::vec3 offset = look.offset;
    if (look.slot == Game::SkinTypes::Gloves && forearm != nullptr) {
        // A forearm length of 0.25 moves the glove by direction * 0.29 on top of the piece's own
        // offset. With a null forearm only that offset applies.
        offset += forearm->direction * (forearm->length + 0.04f);
    }
    object.GetTransform().LocalPosition(offset);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.shape = look.shape;
    renderer.size = look.size;
    renderer.material = Engine::Material::Lit(look.color);
    auto& activator = object.AddComponent<Game::EquippedItemActivator>();
    // The piece holds its item as const but the activator takes a mutable pointer. It refers to
    // the catalogue's own object, so the item must outlive the garment.
    activator.equippable = const_cast<Game::SkinDataObject*>(look.item);
    return activator;
}

}  // namespace Content
