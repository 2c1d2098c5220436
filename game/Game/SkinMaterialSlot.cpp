/*
 * Maps a cosmetic slot to a material index and puts a texture on that material of a segmented
 * mesh. The two steps are independent: Dress takes any index and checks it against the mesh's own
 * list.
 */
#include "game/Game/SkinMaterialSlot.h"

#include <vector>

#include "engine/render/Material.h"
#include "game/Game/SegmentedMesh.h"

namespace Game {

int SkinMaterialSlot::IndexOf(SkinTypes slot, const Indexes& indexes) {
    switch (slot) {
        case SkinTypes::Skin:
            return indexes.skin;
        case SkinTypes::Shirt:
            return indexes.shirt;
        case SkinTypes::Pants:
            return indexes.pants;
        case SkinTypes::Shoes:
            return indexes.shoes;
        case SkinTypes::Hat:
        case SkinTypes::Gloves:
        case SkinTypes::Belt:
            break;
    }
    return 0;
}

void SkinMaterialSlot::Dress(SegmentedMesh& mesh, int index, const Engine::Texture* texture) {
    // This is a copy, so the new texture shows only after the list is assigned back below.
    std::vector<Engine::Material> materials = mesh.Materials();
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) {
        return;
    }
    materials[static_cast<size_t>(index)].texture = texture;
    mesh.Materials(std::move(materials));
}

}  // namespace Game
