#pragma once

#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/PurchasableCapability.h"
#include "zandortools/ItemMaster/UnlockableCapability.h"

namespace ZandorTools::ItemMaster {

// An item that is unlocked and bought.
// Defaults: `unlockedByDefault` false; `purchaseMode` Currency, `initialCost` 10. State lives in
// the key/value store under the ItemID (see the *Methods helpers).
class UnlockPurchaseItem : public Item, public UnlockableCapability, public PurchasableCapability {
public:
    using Item::Item;

    // Deletes the keys "_unlocked", "_remainingCost", in this order.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
