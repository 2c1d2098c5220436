#pragma once

#include "zandortools/ItemMaster/IPurchasable.h"
#include "zandortools/Shop/UIEquippable.h"

namespace Menus {

// A shop cell's equip on tap: a bought item that is not worn is put on (with the "Equip" sound).
// Also shows the equip state (UIEquippable).
class UIEquippableIfPurchased : public ZandorTools::Shop::UIEquippable {
public:
    // The same item seen as purchasable; null when it is not.
    ZandorTools::ItemMaster::IPurchasable* purchasable = nullptr;

    void OnClick() override;

protected:
    using ZandorTools::Shop::UIEquippable::Init;
    void Init(ZandorTools::ItemMaster::IEquippable& target) override;
};

}  // namespace Menus
