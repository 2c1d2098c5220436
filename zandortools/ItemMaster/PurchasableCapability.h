#pragma once

#include "zandortools/ItemMaster/IPurchasable.h"

namespace ZandorTools::ItemMaster {

// The purchasable part of the concrete item kinds: the asset data, the two events and the
// property behaviour every purchasable kind shares. A kind combines it with Item and the other
// capabilities by multiple inheritance; the ItemID comes from Item.
//
// Copies take the asset data, not the listeners.
class PurchasableCapability : public IPurchasable {
public:
    // Asset data, defaults `Currency` and 10.
    ItemMaster::PurchaseMode purchaseMode = ItemMaster::PurchaseMode::Currency;
    int initialCost = 10;

    int InitialCost() const override { return initialCost; }
    ItemMaster::PurchaseMode PurchaseMode() const override { return purchaseMode; }

    int RemainingCost() const override;
    void RemainingCost(int value) override;
    bool Purchased() const override;
    void Purchased(bool value) override;

    PurchaseEvent& OnRemainingCostUpdated() override { return onRemainingCostUpdated_; }
    PurchaseEvent& OnPurchased() override { return onPurchased_; }

protected:
    PurchasableCapability() = default;
    PurchasableCapability(const PurchasableCapability& other);

    // Deletes the "_remainingCost" key.
    void DeleteRemainingCostKey();
    void RemovePurchaseListeners();

private:
    PurchaseEvent onRemainingCostUpdated_;
    PurchaseEvent onPurchased_;
};

}  // namespace ZandorTools::ItemMaster
