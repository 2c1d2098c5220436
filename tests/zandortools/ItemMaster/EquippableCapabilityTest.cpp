/*
 * Runs one set of equip tests against four item kinds, so that they keep the same behaviour. The
 * fixture subscribes to both events before a test body starts and records them as text. Equip and
 * Unequip store the flag and raise an event, while SetEquipped stores it alone. Tests also write
 * the stored value directly, or reload the store, to separate what is persisted from what the item
 * reports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/EquippableItem.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/PurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"

namespace {

using ZandorTools::ItemMaster::IEquippable;
using ZandorTools::ItemMaster::IEquippableMethods;

template <class Kind>
class EquippableCapabilityTest : public ItemMasterTesting::ItemStoreTest {
protected:
    // The members are initialised before this body runs, so the item already exists when the
    // listeners are attached.
    EquippableCapabilityTest() {
        item.OnEquipped().AddListener([this](IEquippable& raised) {
            EXPECT_EQ(&raised, static_cast<IEquippable*>(&item));
            // The flag is read back inside the event, so raising it before the value is stored
            // changes the recorded text and fails the comparison.
            events.push_back(raised.Equipped() ? "equipped" : "equipped, but reads unequipped");
        });
        item.OnUnequipped().AddListener([this](IEquippable& raised) {
            EXPECT_EQ(&raised, static_cast<IEquippable*>(&item));
            events.push_back(raised.Equipped() ? "unequipped, but reads equipped" : "unequipped");
        });
    }
    Kind& item = MakeItem<Kind>("Belt", "belt-1");
    std::vector<std::string> events;
};

using EquippableKinds = ::testing::Types<
    ZandorTools::ItemMaster::EquippableItem, ZandorTools::ItemMaster::PurchaseEquipItem,
    ZandorTools::ItemMaster::UnlockEquipItem, ZandorTools::ItemMaster::UnlockPurchaseEquipItem>;
TYPED_TEST_SUITE(EquippableCapabilityTest, EquippableKinds);

TYPED_TEST(EquippableCapabilityTest, EquipStoresOneAndRaisesEveryTime) {
    EXPECT_FALSE(this->item.Equipped());
    EXPECT_EQ(IEquippableMethods::GetSaveKey(this->item), "belt-1_equipped");
    IEquippableMethods::Equip(this->item);
    IEquippableMethods::Equip(this->item);
    this->Restart();
    // The fallback of -1 differs from both stored values, so a missing key cannot pass as either.
    // Unequip likewise has to write 0 and not delete the key, since an absent key would read as
    // the default.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("belt-1_equipped", -1), 1);
    IEquippableMethods::Unequip(this->item);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("belt-1_equipped", -1), 0);
    EXPECT_EQ(this->events, (std::vector<std::string>{"equipped", "equipped", "unequipped"}));
}

TYPED_TEST(EquippableCapabilityTest, StaticSetterBypassesTheEvents) {
    IEquippableMethods::SetEquipped(this->item, true);
    EXPECT_TRUE(this->item.Equipped());
    EXPECT_TRUE(this->events.empty());
}

struct StoredFlagCase {
    const char* what;
    std::optional<int> stored;
    bool byDefault;
    bool equipped;
};

TYPED_TEST(EquippableCapabilityTest, OnlyAStoredOneReadsAsEquipped) {
    // The default counts only while the key is absent. Once a value exists only 1 means equipped,
    // so 7 reads as false even with a default of true.
    const StoredFlagCase cases[] = {
        {"never written", std::nullopt, false, false},
        {"never written, equipped by default", std::nullopt, true, true},
        {"1", 1, false, true},
        {"0 beats the default", 0, true, false},
        {"7", 7, true, false},
    };
    for (const StoredFlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one item and one key, so a value left by an earlier case has to go
        // before a case that expects none.
        Engine::KeyValueStore::DeleteKey("belt-1_equipped");
        if (c.stored) {
            Engine::KeyValueStore::SetInt("belt-1_equipped", *c.stored);
        }
        this->item.equippedByDefault = c.byDefault;
        EXPECT_EQ(this->item.Equipped(), c.equipped);
    }
}

TYPED_TEST(EquippableCapabilityTest, AListenerThatLeavesDuringTheEventIsNotCalledAgain) {
    auto& onEquipped = this->item.OnEquipped();
    int selfRemovingCalls = 0;
    // Declared ahead of the call because the listener captures it by reference and needs the value
    // that AddListener returns only afterwards.
    Engine::ListenerToken token;
    token = onEquipped.AddListener([&](IEquippable&) {
        ++selfRemovingCalls;
        // The listener is removed while its own event is being raised, so the raise has to cope
        // with a list that changes under it.
        onEquipped.RemoveListener(token);
    });
    IEquippableMethods::Equip(this->item);
    IEquippableMethods::Equip(this->item);
    EXPECT_EQ(selfRemovingCalls, 1);
    // The listener added before it kept being called.
    EXPECT_EQ(this->events, (std::vector<std::string>{"equipped", "equipped"}));
}

}  // namespace
