#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/SkinTypes.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class CopyTransformLocalData;
class EquippedItemActivator;
class SegmentedMesh;
class SkinDataObject;

// Dresses a display-only fighter (the shop's item pictures, the chest room's preview): texture
// garments go on the mesh's material slots, 3D garments are the preview pieces below
// `Skins3DParent`, of which it shows at most one at a time.
class FighterSkinPreview : public Engine::Component {
public:
    int skinMatIndex = 0;
    int shirtMatIndex = 1;
    int pantsMatIndex = 2;
    int shoesMatIndex = 3;
    // Holds the 3D pieces (EquippedItemActivators in preview mode).
    Engine::Ref<Engine::SceneObject> Skins3DParent;
    // The body as drawn (the material slots).
    Engine::Ref<SegmentedMesh> skinnedMeshRenderer;
    std::vector<Engine::Ref<EquippedItemActivator>> _3DSkins;
    bool _skinsInitialized = false;
    std::vector<Engine::Ref<CopyTransformLocalData>> _copyTransformData;

    // Gathers the pieces and transform followers below Skins3DParent, inactive ones too (once).
    void InitSkins();
    // Dresses `item` in `type` (its own slot when not given). Null items change nothing.
    void ChangeSkin(const SkinDataObject* item, std::optional<SkinTypes> type = std::nullopt);
    // Shows the pieces of `item` and hides every other piece.
    void Change3DSkin(const SkinDataObject* item);
    void ApplyTransformData();

protected:
    void Awake() override { InitSkins(); }
};

}  // namespace Game
