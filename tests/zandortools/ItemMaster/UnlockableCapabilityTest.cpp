/*
 * Runs the same unlock tests against four item kinds. The fixture subscribes to both events up
 * front and logs them, while the tests change the flag through Unlock and Lock, which store and
 * raise, or through SetUnlocked, which only stores. The flag is an integer in the key/value store,
 * and the item's default applies just while that key is absent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/IUnlockableMethods.h"
#include "zandortools/ItemMaster/UnlockEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseItem.h"
#include "zandortools/ItemMaster/UnlockableItem.h"

namespace {

using ZandorTools::ItemMaster::IUnlockable;
using ZandorTools::ItemMaster::IUnlockableMethods;

template <class Kind>
class UnlockableCapabilityTest : public ItemMasterTesting::ItemStoreTest {
protected:
    UnlockableCapabilityTest() {
        item.OnUnlocked().AddListener([this](IUnlockable& raised) {
            EXPECT_EQ(&raised, static_cast<IUnlockable*>(&item));
            // Asks the item for its state during the event, so a listener that is told too early,
            // before the store is updated, is recorded with a different text.
            events.push_back(raised.Unlocked() ? "unlocked" : "unlocked, but reads locked");
        });
        item.OnLocked().AddListener([this](IUnlockable& raised) {
            EXPECT_EQ(&raised, static_cast<IUnlockable*>(&item));
            events.push_back(raised.Unlocked() ? "locked, but reads unlocked" : "locked");
        });
    }
    // The item belongs to the application's asset registry, and the fixture holds only a reference
    // to it.
    Kind& item = MakeItem<Kind>("Gloves", "gloves-1");
    std::vector<std::string> events;
};

using UnlockableKinds = ::testing::Types<
    ZandorTools::ItemMaster::UnlockableItem, ZandorTools::ItemMaster::UnlockEquipItem,
    ZandorTools::ItemMaster::UnlockPurchaseItem, ZandorTools::ItemMaster::UnlockPurchaseEquipItem>;
TYPED_TEST_SUITE(UnlockableCapabilityTest, UnlockableKinds);

TYPED_TEST(UnlockableCapabilityTest, UnlockStoresOneAndRaisesEveryTime) {
    EXPECT_FALSE(this->item.Unlocked());
    EXPECT_EQ(IUnlockableMethods::GetSaveKey(this->item), "gloves-1_unlocked");
    IUnlockableMethods::Unlock(this->item);
    IUnlockableMethods::Unlock(this->item);
    this->Restart();
    // Reloaded from the file just before, so the 1 was persisted; the fallback of -1 would expose
    // a missing key.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("gloves-1_unlocked", -1), 1);
    IUnlockableMethods::Lock(this->item);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("gloves-1_unlocked", -1), 0);
    // The second Unlock changes nothing in the store but is still announced, so listeners have to
    // tolerate repeats.
    EXPECT_EQ(this->events, (std::vector<std::string>{"unlocked", "unlocked", "locked"}));
}

TYPED_TEST(UnlockableCapabilityTest, StaticSetterBypassesTheEvents) {
    IUnlockableMethods::SetUnlocked(this->item, true);
    EXPECT_TRUE(this->item.Unlocked());
    EXPECT_TRUE(this->events.empty());
}

struct StoredFlagCase {
    const char* what;
    std::optional<int> stored;
    bool byDefault;
    bool unlocked;
};

TYPED_TEST(UnlockableCapabilityTest, OnlyAStoredOneReadsAsUnlocked) {
    // Any stored value other than 1 reads as locked. The rows with 0, 2 and -1 use a default of
    // true, so falling back to the default or testing for non-zero would fail at least one of
    // them.
    const StoredFlagCase cases[] = {
        {"never written", std::nullopt, false, false},
        {"never written, unlocked by default", std::nullopt, true, true},
        {"1", 1, false, true},
        {"0 beats the default", 0, true, false},
        {"2", 2, true, false},
        {"-1", -1, true, false},
    };
    for (const StoredFlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The item is reused across the cases, so its key is cleared to make never written true
        // for the rows that need it.
        Engine::KeyValueStore::DeleteKey("gloves-1_unlocked");
        if (c.stored) {
            Engine::KeyValueStore::SetInt("gloves-1_unlocked", *c.stored);
        }
        this->item.unlockedByDefault = c.byDefault;
        EXPECT_EQ(this->item.Unlocked(), c.unlocked);
    }
}

}  // namespace
