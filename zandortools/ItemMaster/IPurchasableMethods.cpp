/*
 * Keeps what is still owed on an item in the key/value store. Reads are clamped and writes are
 * not; Purchase, Unpurchase and IsPurchased go through the item's property instead.
 */
#include "zandortools/ItemMaster/IPurchasableMethods.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"
#include "zandortools/ItemMaster/ItemStateStore.h"

namespace ZandorTools::ItemMaster {

std::string IPurchasableMethods::GetSaveKey(const IPurchasable& item) {
    return item.ItemID() + "_remainingCost";
}

int IPurchasableMethods::GetRemainingCost(const IPurchasable& item) {
    // Serves as both fallback and upper bound. With a cost of 10, a stored 25 reads as 10 and a
    // stored -3 as 0.
    const int initialCost = item.InitialCost();
    const int stored = ItemStateStore::ReadInt(GetSaveKey(item), initialCost);
    // A hand-edited or stale store must not show a negative price or one above the asset's.
    return std::max(0, std::min(stored, initialCost));
}

void IPurchasableMethods::SetRemainingCost(IPurchasable& item, int value) {
    Engine::KeyValueStore::SetInt(GetSaveKey(item), value);
}

void IPurchasableMethods::Purchase(IPurchasable& item) {
    item.RemainingCost(0);
}

void IPurchasableMethods::Unpurchase(IPurchasable& item) {
    // An item whose InitialCost is 0 still counts as purchased afterwards.
    item.RemainingCost(item.InitialCost());
}

bool IPurchasableMethods::IsPurchased(const IPurchasable& item) {
    return item.RemainingCost() <= 0;
}

}  // namespace ZandorTools::ItemMaster
