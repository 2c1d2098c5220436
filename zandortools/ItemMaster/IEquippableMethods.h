#pragma once

#include <string>

#include "zandortools/ItemMaster/IEquippable.h"

namespace ZandorTools::ItemMaster {

// Keeps an equippable item's flag in the key/value store under ItemID + "_equipped", as the
// integer 1 or 0. Nothing is cached: every read goes to the store.
class IEquippableMethods {
public:
    IEquippableMethods() = delete;

    static std::string GetSaveKey(const IEquippable& item);
    // True exactly when the stored integer is 1; EquippedByDefault when the key is absent.
    static bool GetEquipped(const IEquippable& item);
    // Stores the flag. Raises no event.
    static void SetEquipped(IEquippable& item, bool value);
    // The item's Equipped property set to true / false (raising its events).
    static void Equip(IEquippable& item);
    static void Unequip(IEquippable& item);
};

}  // namespace ZandorTools::ItemMaster
