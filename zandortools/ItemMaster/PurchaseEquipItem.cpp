/*
 * Resets the item by deleting its keys; purchase listeners stay attached.
 */
#include "zandortools/ItemMaster/PurchaseEquipItem.h"

namespace ZandorTools::ItemMaster {

void PurchaseEquipItem::Reset() {
    DeleteRemainingCostKey();
    DeleteEquippedKey();
}

}  // namespace ZandorTools::ItemMaster
