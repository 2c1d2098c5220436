/*
 * Resets the item by deleting both keys, raising no events.
 */
#include "zandortools/ItemMaster/UnlockPurchaseItem.h"

namespace ZandorTools::ItemMaster {

void UnlockPurchaseItem::Reset() {
    DeleteUnlockedKey();
    DeleteRemainingCostKey();
}

}  // namespace ZandorTools::ItemMaster
