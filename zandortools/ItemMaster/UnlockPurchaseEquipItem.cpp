/*
 * Resets the item's stored state and then detaches its listeners, so whoever still needs the
 * events must subscribe again.
 */
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"

namespace ZandorTools::ItemMaster {

void UnlockPurchaseEquipItem::Reset() {
    DeleteUnlockedKey();
    DeleteRemainingCostKey();
    DeleteEquippedKey();
    RemoveUnlockListeners();
    RemovePurchaseListeners();
    RemoveEquipListeners();
}

}  // namespace ZandorTools::ItemMaster
