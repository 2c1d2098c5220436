#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "content/scene/FighterParts.h"
#include "engine/render/Material.h"

namespace Engine {
struct HumanBoneDefinition;
class Transform;
}  // namespace Engine
namespace Game {
class EquippedItemActivator;
}

namespace Content {

// What every drawn fighter shares, the fighting ones and the shop's display-only ones: the
// four materials (skin, then white cloth for shirt, pants and shoes until dressed), the eyes,
// and the 3D garments as hidden pieces that an EquippedItemActivator switches.
class FighterLooks {
public:
    FighterLooks() = delete;

    // In FighterMaterials order.
    static std::vector<Engine::Material> PlainMaterials();
    // Two small dark spheres on the front of the head.
    static void AddEyes(Engine::Transform& head);
    // The piece of `look` under `anchor` (hidden); gloves sit past the end of `forearm`.
    static Game::EquippedItemActivator& AddGarment(Engine::Transform& anchor,
                                                   const GarmentPiece& look,
                                                   const Engine::HumanBoneDefinition* forearm);
};

}  // namespace Content
