#pragma once

#include "zandortools/ItemMaster/EquippableCapability.h"
#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/PurchasableCapability.h"

namespace ZandorTools::ItemMaster {

// An item that is bought, then worn.
// Defaults: `purchaseMode` Currency, `initialCost` 10; `equippedByDefault` false. State lives in
// the key/value store under the ItemID (see the *Methods helpers).
class PurchaseEquipItem : public Item, public PurchasableCapability, public EquippableCapability {
public:
    using Item::Item;

    // Deletes the keys "_remainingCost", "_equipped", in this order.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
