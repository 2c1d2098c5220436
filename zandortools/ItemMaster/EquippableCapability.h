#pragma once

#include "zandortools/ItemMaster/IEquippable.h"

namespace ZandorTools::ItemMaster {

// The equippable part of the concrete item kinds: the asset data, the two events and the
// property behaviour every equippable kind shares (see PurchasableCapability for the pattern).
//
// Copies take the asset data, not the listeners.
class EquippableCapability : public IEquippable {
public:
    // Asset data, default false.
    bool equippedByDefault = false;

    bool EquippedByDefault() const override { return equippedByDefault; }
    bool Equipped() const override;
    void Equipped(bool value) override;

    EquipEvent& OnEquipped() override { return onEquipped_; }
    EquipEvent& OnUnequipped() override { return onUnequipped_; }

protected:
    EquippableCapability() = default;
    EquippableCapability(const EquippableCapability& other);

    // Deletes the "_equipped" key.
    void DeleteEquippedKey();
    void RemoveEquipListeners();

private:
    EquipEvent onEquipped_;
    EquipEvent onUnequipped_;
};

}  // namespace ZandorTools::ItemMaster
