/*
 * Reads and writes the lock flag through the store and raises the matching event after each write,
 * so a listener that calls Unlocked() already gets the new value.
 */
#include "zandortools/ItemMaster/UnlockableCapability.h"

#include "engine/storage/KeyValueStore.h"
#include "zandortools/ItemMaster/IUnlockableMethods.h"

namespace ZandorTools::ItemMaster {

UnlockableCapability::UnlockableCapability(const UnlockableCapability& other)
    : IItem(other), IUnlockable(other), unlockedByDefault(other.unlockedByDefault) {}

bool UnlockableCapability::Unlocked() const {
    return IUnlockableMethods::GetUnlocked(*this);
}

void UnlockableCapability::Unlocked(bool value) {
    IUnlockableMethods::SetUnlocked(*this, value);
    (value ? onUnlocked_ : onLocked_).Invoke(*this);
}

void UnlockableCapability::DeleteUnlockedKey() {
    // Bypasses the setter, so no event is raised; the next read falls back to unlockedByDefault.
    Engine::KeyValueStore::DeleteKey(IUnlockableMethods::GetSaveKey(*this));
}

void UnlockableCapability::RemoveUnlockListeners() {
    onUnlocked_.RemoveAllListeners();
    onLocked_.RemoveAllListeners();
}

}  // namespace ZandorTools::ItemMaster
