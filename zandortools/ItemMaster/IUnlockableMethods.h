#pragma once

#include <string>

#include "zandortools/ItemMaster/IUnlockable.h"

namespace ZandorTools::ItemMaster {

// Keeps an unlockable item's flag in the key/value store under ItemID + "_unlocked", as the
// integer 1 or 0. Nothing is cached: every read goes to the store.
class IUnlockableMethods {
public:
    IUnlockableMethods() = delete;

    static std::string GetSaveKey(const IUnlockable& item);
    // True exactly when the stored integer is 1; UnlockedByDefault when the key is absent.
    static bool GetUnlocked(const IUnlockable& item);
    // Stores the flag. Raises no event.
    static void SetUnlocked(IUnlockable& item, bool value);
    // The item's Unlocked property set to true / false (raising its events).
    static void Unlock(IUnlockable& item);
    static void Lock(IUnlockable& item);
};

}  // namespace ZandorTools::ItemMaster
