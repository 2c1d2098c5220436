/*
 * Maps an equippable item's worn flag to its store key and reads or writes it there. GetEquipped
 * and SetEquipped touch the store directly, while Equip and Unequip go through the item's own
 * property.
 */
#include "zandortools/ItemMaster/IEquippableMethods.h"

#include "zandortools/Core/Save/KeyValueStoreX.h"
#include "zandortools/ItemMaster/ItemStateStore.h"

namespace ZandorTools::ItemMaster {

using Core::Save::KeyValueStoreX;

std::string IEquippableMethods::GetSaveKey(const IEquippable& item) {
    return item.ItemID() + "_equipped";
}

bool IEquippableMethods::GetEquipped(const IEquippable& item) {
    // With a default of true, an absent key gives true but a stored 2 gives false.
    return ItemStateStore::ReadFlag(GetSaveKey(item), item.EquippedByDefault());
}

void IEquippableMethods::SetEquipped(IEquippable& item, bool value) {
    KeyValueStoreX::SetBool(GetSaveKey(item), value);
}

void IEquippableMethods::Equip(IEquippable& item) {
    item.Equipped(true);
}

void IEquippableMethods::Unequip(IEquippable& item) {
    item.Equipped(false);
}

}  // namespace ZandorTools::ItemMaster
