#pragma once

#include "engine/core/Event.h"
#include "zandortools/ItemMaster/IItem.h"

namespace ZandorTools::ItemMaster {

// An item that is locked or unlocked; the flag is kept in the key/value store (see
// IUnlockableMethods).
class IUnlockable : public virtual IItem {
public:
    using UnlockEvent = Engine::Event<IUnlockable&>;

    // The state of an item whose flag was never stored (asset data).
    virtual bool UnlockedByDefault() const = 0;

    // Read from the store on every call. Writing stores the flag, then raises OnUnlocked (true)
    // or OnLocked (false), whether or not the value changed.
    virtual bool Unlocked() const = 0;
    virtual void Unlocked(bool value) = 0;

    // Both pass the item itself. Listeners live as long as the item asset.
    virtual UnlockEvent& OnUnlocked() = 0;
    virtual UnlockEvent& OnLocked() = 0;

protected:
    IUnlockable() = default;
    IUnlockable(const IUnlockable& other) : IItem(other) {}
};

}  // namespace ZandorTools::ItemMaster
