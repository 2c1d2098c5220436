#pragma once

#include "zandortools/ItemMaster/EquippableCapability.h"
#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/PurchasableCapability.h"
#include "zandortools/ItemMaster/UnlockableCapability.h"

namespace ZandorTools::ItemMaster {

// An item that is unlocked, bought and worn: what every cosmetic of the shop is.
// Defaults: `unlockedByDefault` false; `purchaseMode` Currency, `initialCost` 10;
// `equippedByDefault` false. State lives in the key/value store under the ItemID (see the *Methods
// helpers).
class UnlockPurchaseEquipItem : public Item,
                                public UnlockableCapability,
                                public PurchasableCapability,
                                public EquippableCapability {
public:
    using Item::Item;

    // Deletes the keys "_unlocked", "_remainingCost", "_equipped", in this order, then drops every
    // listener of its six events.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
