#pragma once

#include "zandortools/ItemMaster/EquippableCapability.h"
#include "zandortools/ItemMaster/Item.h"

namespace ZandorTools::ItemMaster {

// An item that is only worn or not.
// Defaults: `equippedByDefault` false. State lives in the key/value store under the ItemID (see the
// *Methods helpers).
class EquippableItem : public Item, public EquippableCapability {
public:
    using Item::Item;

    // Deletes the "_equipped" key.
    void Reset() override;
};

}  // namespace ZandorTools::ItemMaster
