#pragma once

#include <string>

#include "zandortools/ItemMaster/AssetWithId.h"
#include "zandortools/ItemMaster/IItem.h"

namespace ZandorTools::ItemMaster {

// Base of every item asset: an AssetWithId whose identifier is the item's ItemID.
//
// Item implements IItem itself (virtually), so the capability interfaces a concrete kind adds
// (IPurchasable, IUnlockable, IEquippable, and further up the shop's picture interface) share
// this one ItemID instead of each kind repeating it.
class Item : public AssetWithId, public virtual IItem {
public:
    using AssetWithId::AssetWithId;

    // internalId. An item that reaches this point without an identifier would share its keys
    // ("_remainingCost", "_unlocked", "_equipped") with every other such item, so it registers
    // first and gets a fresh one for the rest of the run, with a warning: content should author
    // the identifier so that the state survives a restart.
    const std::string& ItemID() const override;

    // Forgets the item's stored state (deletes its keys). Nothing in the running game calls it.
    virtual void Reset() {}
};

}  // namespace ZandorTools::ItemMaster
