#pragma once

#include "zandortools/ItemMaster/EquippableCapability.h"
#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/UnlockableCapability.h"

namespace ZandorTools::ItemMaster {

// An item that is unlocked, then worn.
// Defaults: `unlockedByDefault` false; `equippedByDefault` false. State lives in the key/value
// store under the ItemID (see the *Methods helpers).
class UnlockEquipItem : public Item, public UnlockableCapability, public EquippableCapability {
public:
    using Item::Item;

    // Deletes the keys "_unlocked", "_equipped", in this order.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
