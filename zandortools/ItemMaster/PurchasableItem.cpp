/*
 * Resets the item by deleting its cost key, raising no purchase event.
 */
#include "zandortools/ItemMaster/PurchasableItem.h"

namespace ZandorTools::ItemMaster {

void PurchasableItem::Reset() {
    DeleteRemainingCostKey();
}

}  // namespace ZandorTools::ItemMaster
