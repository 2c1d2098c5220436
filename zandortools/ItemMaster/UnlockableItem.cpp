/*
 * Resets the item by deleting its lock key, raising no event.
 */
#include "zandortools/ItemMaster/UnlockableItem.h"

namespace ZandorTools::ItemMaster {

void UnlockableItem::Reset() {
    DeleteUnlockedKey();
}

}  // namespace ZandorTools::ItemMaster
