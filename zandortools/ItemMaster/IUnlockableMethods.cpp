/*
 * Maps an unlockable item's flag to its store key and reads or writes it there. GetUnlocked and
 * SetUnlocked touch the store directly, while Unlock and Lock go through the item's own property.
 */
#include "zandortools/ItemMaster/IUnlockableMethods.h"

#include "zandortools/Core/Save/KeyValueStoreX.h"
#include "zandortools/ItemMaster/ItemStateStore.h"

namespace ZandorTools::ItemMaster {

using Core::Save::KeyValueStoreX;

std::string IUnlockableMethods::GetSaveKey(const IUnlockable& item) {
    return item.ItemID() + "_unlocked";
}

bool IUnlockableMethods::GetUnlocked(const IUnlockable& item) {
    // The default matters only without a stored integer: a stored 0 reads as locked even when the
    // default is true.
    return ItemStateStore::ReadFlag(GetSaveKey(item), item.UnlockedByDefault());
}

void IUnlockableMethods::SetUnlocked(IUnlockable& item, bool value) {
    KeyValueStoreX::SetBool(GetSaveKey(item), value);
}

void IUnlockableMethods::Unlock(IUnlockable& item) {
    item.Unlocked(true);
}

void IUnlockableMethods::Lock(IUnlockable& item) {
    item.Unlocked(false);
}

}  // namespace ZandorTools::ItemMaster
