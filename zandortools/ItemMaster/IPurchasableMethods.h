#pragma once

#include <string>

#include "zandortools/ItemMaster/IPurchasable.h"

namespace ZandorTools::ItemMaster {

// Keeps a purchasable item's remaining cost in the key/value store under
// ItemID + "_remainingCost". Nothing is cached: every read goes to the store.
class IPurchasableMethods {
public:
    IPurchasableMethods() = delete;

    static std::string GetSaveKey(const IPurchasable& item);

    // The stored integer (InitialCost when absent, or when the key holds another type), kept
    // within [0, InitialCost]: a stored value above the cost reads as the cost (the asset's cost
    // was lowered), a negative one as 0 (purchased). An InitialCost below 0 reads as 0.
    static int GetRemainingCost(const IPurchasable& item);

    // Stores the value as given. Raises no event.
    static void SetRemainingCost(IPurchasable& item, int value);

    // The item's RemainingCost property set to 0 (raising its events).
    static void Purchase(IPurchasable& item);
    // The item's RemainingCost property set to InitialCost (raising its events).
    static void Unpurchase(IPurchasable& item);

    // The item's RemainingCost <= 0.
    static bool IsPurchased(const IPurchasable& item);
};

}  // namespace ZandorTools::ItemMaster
