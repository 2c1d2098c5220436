#pragma once

#include "game/Game/SkinTypes.h"
#include "zandortools/Shop/ShopItem.h"

namespace Engine {
class Texture;
}

namespace Game {

// One cosmetic: a shop item (unlockable, purchasable, equippable, with a picture) that belongs
// to one slot. Defaults: `purchaseMode` Currency, `initialCost` 10, slot `Skin`, no textures.
//
// Textures are assets of the registry, pointed at and never owned; `skinTexture`, when set,
// dresses both fighters, otherwise the player wears `blueSkinTexture` and the opponent
// `redSkinTexture`. 3D pieces (hats, gloves, belts) ignore the textures.
class SkinDataObject : public ZandorTools::Shop::ShopItem {
public:
    using ZandorTools::Shop::ShopItem::ShopItem;

    SkinTypes skinType = SkinTypes::Skin;
    const Engine::Texture* skinTexture = nullptr;
    const Engine::Texture* blueSkinTexture = nullptr;
    const Engine::Texture* redSkinTexture = nullptr;
};

}  // namespace Game
