#pragma once

#include "game/Game/SkinTypes.h"

namespace Engine {
class Texture;
}

namespace Game {

class SegmentedMesh;

// How a texture garment (or the body) goes on a drawn fighter: the material index of its slot,
// and the texture put on that material of the mesh. The fighters and the display-only previews
// dress the same way.
class SkinMaterialSlot {
public:
    // The fighter's material indexes by slot.
    struct Indexes {
        int skin = 0;
        int shirt = 0;
        int pants = 0;
        int shoes = 0;
    };

    SkinMaterialSlot() = delete;

    // The index for `slot` (0 for the 3D slots and unknown values).
    static int IndexOf(SkinTypes slot, const Indexes& indexes);
    // Sets the texture of material `index` and hands the materials back to the mesh; an index
    // the mesh does not have changes nothing. A null texture shows the plain material.
    static void Dress(SegmentedMesh& mesh, int index, const Engine::Texture* texture);
};

}  // namespace Game
