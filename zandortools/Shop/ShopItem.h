#pragma once

#include "engine/camera/RenderTexture.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"
#include "zandortools/Shop/IRenderTexture.h"

namespace ZandorTools::Shop {

// An item of the shop: unlockable, purchasable and equippable, with a picture. Defaults:
// `purchaseMode` Currency, `initialCost` 10, not unlocked, not equipped, no picture.
//
// IItem is a virtual base of both UnlockPurchaseEquipItem and IRenderTexture, so a shop item
// holds one IItem and one ItemID whichever interface it is seen through.
class ShopItem : public ItemMaster::UnlockPurchaseEquipItem, public IRenderTexture {
public:
    using ItemMaster::UnlockPurchaseEquipItem::UnlockPurchaseEquipItem;

    // The item's picture (not owned; see IRenderTexture). Default none.
    Engine::RenderTexture* renderTexture = nullptr;

    Engine::RenderTexture* RenderTexture() const override { return renderTexture; }
    void RenderTexture(Engine::RenderTexture* value) override { renderTexture = value; }
};

}  // namespace ZandorTools::Shop
