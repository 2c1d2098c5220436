#pragma once

#include "zandortools/ItemMaster/Item.h"
#include "zandortools/ItemMaster/UnlockableCapability.h"

namespace ZandorTools::ItemMaster {

// An item that is only locked or unlocked.
// Defaults: `unlockedByDefault` false. State lives in the key/value store under the ItemID (see the
// *Methods helpers).
class UnlockableItem : public Item, public UnlockableCapability {
public:
    using Item::Item;

    // Deletes the "_unlocked" key.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
