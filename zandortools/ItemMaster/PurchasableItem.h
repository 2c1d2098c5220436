#pragma once

#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/PurchasableCapability.h"

namespace ZandorTools::ItemMaster {

// A purchasable item (no lock, nothing to wear).
// Defaults: `purchaseMode` Currency, `initialCost` 10. State lives in the key/value store under the
// ItemID (see the *Methods helpers).
class PurchasableItem : public Item, public PurchasableCapability {
public:
    using Item::Item;

    // Deletes the "_remainingCost" key.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
