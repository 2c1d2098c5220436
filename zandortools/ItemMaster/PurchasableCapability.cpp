/*
 * Keeps the purchase state as one stored number, the remaining cost. Both setters end in
 * RemainingCost(int), which writes the store first and then raises the events, so a listener that
 * reads the item back sees the new cost.
 */
#include "zandortools/ItemMaster/PurchasableCapability.h"

#include "engine/storage/KeyValueStore.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"

namespace ZandorTools::ItemMaster {

PurchasableCapability::PurchasableCapability(const PurchasableCapability& other)
    : IItem(other),
      IPurchasable(other),
      purchaseMode(other.purchaseMode),
      initialCost(other.initialCost) {}

int PurchasableCapability::RemainingCost() const {
    return IPurchasableMethods::GetRemainingCost(*this);
}

void PurchasableCapability::RemainingCost(int value) {
    // Read before the write, because the purchase test below needs the old cost.
    const int previous = RemainingCost();
    IPurchasableMethods::SetRemainingCost(*this, value);
    // Raised on every write, so views refresh even when the value stays the same.
    onRemainingCostUpdated_.Invoke(*this);
    // Only a step from above 0 down to 0 or less counts as a purchase: 1 to 0 raises the event, 0
    // to 0 does not.
    if (value <= 0 && previous > 0) {
        onPurchased_.Invoke(*this);
    }
}

bool PurchasableCapability::Purchased() const {
    return IPurchasableMethods::IsPurchased(*this);
}

void PurchasableCapability::Purchased(bool value) {
    RemainingCost(value ? 0 : initialCost);
}

void PurchasableCapability::DeleteRemainingCostKey() {
    Engine::KeyValueStore::DeleteKey(IPurchasableMethods::GetSaveKey(*this));
}

void PurchasableCapability::RemovePurchaseListeners() {
    onRemainingCostUpdated_.RemoveAllListeners();
    onPurchased_.RemoveAllListeners();
}

}  // namespace ZandorTools::ItemMaster
