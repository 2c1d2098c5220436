/*
 * Resets an item by dropping its stored flag, so Equipped() reads equippedByDefault again.
 */
#include "zandortools/ItemMaster/EquippableItem.h"

namespace ZandorTools::ItemMaster {

void EquippableItem::Reset() {
    DeleteEquippedKey();
}

}  // namespace ZandorTools::ItemMaster
