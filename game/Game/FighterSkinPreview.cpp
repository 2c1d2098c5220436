/*
 * Dresses a display-only fighter by one of two paths: hats, gloves and belts switch 3D pieces on
 * or off, and the other slots put a texture on the body mesh. The dressing calls first gather the
 * pieces through InitSkins, so they work even before Awake has run. ApplyTransformData works only
 * on the followers that gathering found.
 */
#include "game/Game/FighterSkinPreview.h"

#include "engine/core/SceneObject.h"
#include "game/Game/CopyTransformLocalData.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Game/SkinDataObject.h"
#include "game/Game/SkinMaterialSlot.h"

namespace Game {

void FighterSkinPreview::InitSkins() {
    if (_skinsInitialized) {
        return;
    }
    // Set before the parent is looked up, so the search runs once whatever it finds; Skins3DParent
    // must be in place before the first call.
    _skinsInitialized = true;
    Engine::SceneObject* parent = Skins3DParent.Get();
    if (parent == nullptr) {
        return;
    }
    for (EquippedItemActivator* piece :
         parent->GetComponentsInChildren<EquippedItemActivator>(true)) {
        _3DSkins.emplace_back(piece);
    }
    for (CopyTransformLocalData* follower :
         parent->GetComponentsInChildren<CopyTransformLocalData>(true)) {
        _copyTransformData.emplace_back(follower);
    }
}

void FighterSkinPreview::ChangeSkin(const SkinDataObject* item, std::optional<SkinTypes> type) {
    InitSkins();
    if (item == nullptr) {
        return;
    }
    const SkinTypes slot = type.value_or(item->skinType);
    if (slot == SkinTypes::Hat || slot == SkinTypes::Gloves || slot == SkinTypes::Belt) {
        Change3DSkin(item);
        return;
    }
    // The item's own texture comes first, and blueSkinTexture stands in when it has none.
    if (SegmentedMesh* mesh = skinnedMeshRenderer.Get(); mesh != nullptr) {
        SkinMaterialSlot::Dress(
            *mesh,
            SkinMaterialSlot::IndexOf(slot,
                                      {skinMatIndex, shirtMatIndex, pantsMatIndex, shoesMatIndex}),
            item->skinTexture != nullptr ? item->skinTexture : item->blueSkinTexture);
    }
}

void FighterSkinPreview::Change3DSkin(const SkinDataObject* item) {
    InitSkins();
    for (auto& piece : _3DSkins) {
        EquippedItemActivator* activator = piece.Get();
        if (activator == nullptr) {
            continue;
        }
        // Matched by asset address, so several pieces may share one item; a null item matches none
        // and hides them all.
        if (item != nullptr && activator->equippable == item) {
            activator->ForceActivate();
        } else {
            activator->ForceDeactivate();
        }
    }
}

void FighterSkinPreview::ApplyTransformData() {
    for (auto& follower : _copyTransformData) {
        if (CopyTransformLocalData* live = follower.Get(); live != nullptr) {
            live->Copy();
        }
    }
}

}  // namespace Game
