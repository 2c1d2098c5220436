/*
 * Resets the item by deleting its keys; unlock listeners stay attached.
 */
#include "zandortools/ItemMaster/UnlockEquipItem.h"

namespace ZandorTools::ItemMaster {

void UnlockEquipItem::Reset() {
    DeleteUnlockedKey();
    DeleteEquippedKey();
}

}  // namespace ZandorTools::ItemMaster
