#pragma once

#include "zandortools/ItemMaster/IUnlockable.h"

namespace ZandorTools::ItemMaster {

// The unlockable part of the concrete item kinds: the asset data, the two events and the
// property behaviour every unlockable kind shares (see PurchasableCapability for the pattern).
//
// Copies take the asset data, not the listeners.
class UnlockableCapability : public IUnlockable {
public:
    // Asset data, default false.
    bool unlockedByDefault = false;

    bool UnlockedByDefault() const override { return unlockedByDefault; }
    bool Unlocked() const override;
    void Unlocked(bool value) override;

    UnlockEvent& OnUnlocked() override { return onUnlocked_; }
    UnlockEvent& OnLocked() override { return onLocked_; }

protected:
    UnlockableCapability() = default;
    UnlockableCapability(const UnlockableCapability& other);

    // Deletes the "_unlocked" key.
    void DeleteUnlockedKey();
    void RemoveUnlockListeners();

private:
    UnlockEvent onUnlocked_;
    UnlockEvent onLocked_;
};

}  // namespace ZandorTools::ItemMaster
