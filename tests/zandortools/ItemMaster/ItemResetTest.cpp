/*
 * Checks which stored keys and which listeners Reset removes for each item kind. A table names
 * each kind together with what it is expected to drop, and one loop builds the item, fills the
 * store, subscribes to the item's events, resets it and compares. The store receives all three
 * keys whether or not the kind has that capability, so deleting too much fails just like deleting
 * too little. The helpers discover the capabilities at run time, which lets the loop treat the
 * kinds alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/EquippableItem.h"
#include "zandortools/ItemMaster/PurchasableItem.h"
#include "zandortools/ItemMaster/PurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseItem.h"
#include "zandortools/ItemMaster/UnlockableItem.h"

namespace {

using ZandorTools::ItemMaster::IEquippable;
using ZandorTools::ItemMaster::IPurchasable;
using ZandorTools::ItemMaster::Item;
using ZandorTools::ItemMaster::IUnlockable;

class ItemResetTest : public ItemMasterTesting::ItemStoreTest {};

// Gives every kind the same function signature, so the table can hold plain pointers to it. All
// items get the same identifier and therefore use the same keys.
template <class Kind>
Item& Make(Engine::AssetRegistry& assets) {
    return assets.Emplace<Kind>("Thing", "thing");
}

struct ResetCase {
    const char* kind;
    Item& (*make)(Engine::AssetRegistry&);
    // The first three flags name keys that must be gone after Reset. The last is set only for
    // UnlockPurchaseEquipItem, whose Reset also clears its listeners.
    bool deletesCost, deletesUnlocked, deletesEquipped, dropsListeners;
};

// Sums the listeners of two events per capability. With one listener on each event, a kind that
// can be purchased and equipped gives 4, and one with all three capabilities gives 6.
size_t ListenerCount(Item& item) {
    size_t count = 0;
    if (auto* purchasable = dynamic_cast<IPurchasable*>(&item)) {
        count += purchasable->OnPurchased().ListenerCount() +
                 purchasable->OnRemainingCostUpdated().ListenerCount();
    }
    if (auto* unlockable = dynamic_cast<IUnlockable*>(&item)) {
        count += unlockable->OnUnlocked().ListenerCount() + unlockable->OnLocked().ListenerCount();
    }
    if (auto* equippable = dynamic_cast<IEquippable*>(&item)) {
        count +=
            equippable->OnEquipped().ListenerCount() + equippable->OnUnequipped().ListenerCount();
    }
    return count;
}

void ListenToEverything(Item& item) {
    if (auto* purchasable = dynamic_cast<IPurchasable*>(&item)) {
        purchasable->OnPurchased().AddListener([](IPurchasable&) {});
        purchasable->OnRemainingCostUpdated().AddListener([](IPurchasable&) {});
    }
    if (auto* unlockable = dynamic_cast<IUnlockable*>(&item)) {
        unlockable->OnUnlocked().AddListener([](IUnlockable&) {});
        unlockable->OnLocked().AddListener([](IUnlockable&) {});
    }
    if (auto* equippable = dynamic_cast<IEquippable*>(&item)) {
        equippable->OnEquipped().AddListener([](IEquippable&) {});
        equippable->OnUnequipped().AddListener([](IEquippable&) {});
    }
}

TEST_F(ItemResetTest, EachKindForgetsExactlyItsOwnKeys) {
    using namespace ZandorTools::ItemMaster;
    const ResetCase cases[] = {
        {"PurchasableItem", &Make<PurchasableItem>, true, false, false, false},
        {"UnlockableItem", &Make<UnlockableItem>, false, true, false, false},
        {"EquippableItem", &Make<EquippableItem>, false, false, true, false},
        {"PurchaseEquipItem", &Make<PurchaseEquipItem>, true, false, true, false},
        {"UnlockEquipItem", &Make<UnlockEquipItem>, false, true, true, false},
        {"UnlockPurchaseItem", &Make<UnlockPurchaseItem>, true, true, false, false},
        {"UnlockPurchaseEquipItem", &Make<UnlockPurchaseEquipItem>, true, true, true, true},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Item& item = c.make(app.Assets());
        // Written afresh for each kind, since the reset in the previous round deleted some of
        // them.
        Engine::KeyValueStore::SetInt("thing_remainingCost", 0);
        Engine::KeyValueStore::SetInt("thing_unlocked", 1);
        Engine::KeyValueStore::SetInt("thing_equipped", 1);
        ListenToEverything(item);
        const size_t listeners = ListenerCount(item);

        item.Reset();

        // Reloading from the file shows whether the deletions were persisted and not just made in
        // memory.
        Restart();
        EXPECT_EQ(Engine::KeyValueStore::HasKey("thing_remainingCost"), !c.deletesCost);
        EXPECT_EQ(Engine::KeyValueStore::HasKey("thing_unlocked"), !c.deletesUnlocked);
        EXPECT_EQ(Engine::KeyValueStore::HasKey("thing_equipped"), !c.deletesEquipped);
        // Kinds that keep their listeners must keep all of them, so the count from before the
        // reset is the expected value.
        EXPECT_EQ(ListenerCount(item), c.dropsListeners ? 0U : listeners);
    }
}

TEST_F(ItemResetTest, AResetItemReadsItsDefaultsAgain) {
    auto& item = MakeItem<ZandorTools::ItemMaster::UnlockPurchaseEquipItem>("Hat", "hat");
    item.unlockedByDefault = true;
    // Each value is the opposite of its default, so a key that Reset missed would show up in one
    // of the checks below.
    item.Purchased(true);
    item.Unlocked(false);
    item.Equipped(true);
    item.Reset();
    EXPECT_EQ(item.RemainingCost(), 10);
    // The default is a field of the item and not a stored value, so it survives the reset and
    // takes over again once the stored 0 is gone.
    EXPECT_TRUE(item.Unlocked());
    EXPECT_FALSE(item.Equipped());
}

}  // namespace
