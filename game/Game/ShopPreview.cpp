/*
 * Poses a preview's camera for a cosmetic slot and, on request, keeps the preview active just long
 * enough for one picture. SwitchCamera activates the object and looks up the slot's pose, then
 * starts Snapshot, which updates the fighter, waits for the end of the frame and deactivates the
 * object again.
 */
#include "game/Game/ShopPreview.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "game/Game/FighterSkinPreview.h"

namespace Game {

const std::optional<ShopPreview::Placement>& ShopPreview::PlacementOf(SkinTypes type) const {
    // Returned by reference, so the empty value must outlive the call.
    static const std::optional<Placement> none;
    switch (type) {
        case SkinTypes::Shirt:
            return shirtPlacement;
        case SkinTypes::Pants:
            return pantsPlacement;
        case SkinTypes::Shoes:
            return shoesPlacement;
        case SkinTypes::Hat:
            return hatPlacement;
        case SkinTypes::Gloves:
            return glovesPlacement;
        case SkinTypes::Belt:
            return beltPlacement;
        case SkinTypes::Skin:
            break;
    }
    return none;
}

void ShopPreview::SwitchCamera(SkinTypes type, bool snapshot) {
    Owner().SetActive(true);
    if (Engine::Camera* lens = camera.Get(); lens != nullptr) {
        // A slot without a placement leaves the camera at its previous pose.
        if (const std::optional<Placement>& placement = PlacementOf(type); placement) {
            lens->GetTransform().LocalPosition(placement->localPosition);
            lens->GetTransform().LocalRotation(placement->localRotation);
        }
    }
    if (snapshot) {
        StartRoutine(Snapshot());
    }
}

Engine::Routine ShopPreview::Snapshot() {
    if (FighterSkinPreview* dressed = fighter.Get(); dressed != nullptr) {
        dressed->ApplyTransformData();
    }
    // Hiding any earlier would take the preview out of the frame being pictured.
    co_await Engine::WaitForEndOfFrame{};
    ++snapshots_;
    Owner().SetActive(false);
}

}  // namespace Game
