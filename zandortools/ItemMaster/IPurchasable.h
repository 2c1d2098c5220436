#pragma once

#include "engine/core/Event.h"
#include "zandortools/ItemMaster/IItem.h"
#include "zandortools/ItemMaster/PurchaseMode.h"

namespace ZandorTools::ItemMaster {

// An item that is bought by paying off a cost: rewarded videos one at a time (`RV`) or coins in
// one step (`Currency`). What is still to pay is kept in the key/value store (see
// IPurchasableMethods); 0 or less means purchased.
class IPurchasable : public virtual IItem {
public:
    using PurchaseEvent = Engine::Event<IPurchasable&>;

    // What buys the item (asset data).
    virtual int InitialCost() const = 0;
    virtual ItemMaster::PurchaseMode PurchaseMode() const = 0;

    // What is still to pay, read from the store on every call. Writing stores the value, raises
    // OnRemainingCostUpdated (even when the value did not change) and then OnPurchased when the
    // item went from unpaid to paid.
    virtual int RemainingCost() const = 0;
    virtual void RemainingCost(int value) = 0;

    // RemainingCost() <= 0. Writing true sets the remaining cost to 0, false to InitialCost.
    virtual bool Purchased() const = 0;
    virtual void Purchased(bool value) = 0;

    // Both pass the item itself. Listeners live as long as the item asset.
    virtual PurchaseEvent& OnPurchased() = 0;
    virtual PurchaseEvent& OnRemainingCostUpdated() = 0;

protected:
    IPurchasable() = default;
    IPurchasable(const IPurchasable& other) : IItem(other) {}
};

}  // namespace ZandorTools::ItemMaster
