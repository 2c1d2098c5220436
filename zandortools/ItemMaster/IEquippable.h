#pragma once

#include "engine/core/Event.h"
#include "zandortools/ItemMaster/IItem.h"

namespace ZandorTools::ItemMaster {

// An item that is worn or not; the flag is kept in the key/value store (see IEquippableMethods).
// Equipping does not require the item to be purchased or unlocked: callers enforce their own
// order. Groups of items that exclude each other are kept by EquippedItemsManager.
class IEquippable : public virtual IItem {
public:
    using EquipEvent = Engine::Event<IEquippable&>;

    // The state of an item whose flag was never stored (asset data).
    virtual bool EquippedByDefault() const = 0;

    // Read from the store on every call. Writing stores the flag, then raises OnEquipped (true)
    // or OnUnequipped (false), whether or not the value changed.
    virtual bool Equipped() const = 0;
    virtual void Equipped(bool value) = 0;

    // Both pass the item itself. Listeners live as long as the item asset; scene components
    // that listen remove themselves when destroyed.
    virtual EquipEvent& OnEquipped() = 0;
    virtual EquipEvent& OnUnequipped() = 0;

protected:
    IEquippable() = default;
    IEquippable(const IEquippable& other) : IItem(other) {}
};

}  // namespace ZandorTools::ItemMaster
