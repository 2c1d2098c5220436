/*
 * Runs one set of purchase checks over four kinds of item. An item keeps its remaining cost in the
 * key/value store under its identifier plus "_remainingCost"; a read is held between 0 and the
 * initial cost, and 0 means purchased. A write through the item raises an update and, when it
 * turns an unpaid item into a paid one, a purchase event after it. PurchaseLog records both in
 * order, and the store is reloaded from its file to check what persists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/ItemMaster/PurchasableItem.h"
#include "zandortools/ItemMaster/PurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockPurchaseItem.h"

namespace {

using ZandorTools::ItemMaster::IPurchasable;
using ZandorTools::ItemMaster::IPurchasableMethods;
using ZandorTools::ItemMaster::PurchaseMode;

// Counts what an item raised, in order.
struct PurchaseLog {
    // The listeners hold this log and the item by address and are not removed here, so the log
    // must stay in place for as long as the item raises events.
    explicit PurchaseLog(IPurchasable& item) {
        item.OnRemainingCostUpdated().AddListener([this, &item](IPurchasable& raised) {
            EXPECT_EQ(&raised, &item);
            // Reads the cost from the item during the event, so "updated 2" also shows that the
            // new value was in effect before the listeners ran.
            events.push_back("updated " + std::to_string(raised.RemainingCost()));
        });
        item.OnPurchased().AddListener([this, &item](IPurchasable& raised) {
            EXPECT_EQ(&raised, &item);
            events.push_back("purchased");
        });
    }
    std::vector<std::string> events;
};

// Every kind that can be bought behaves the same.
template <class Kind>
class PurchasableCapabilityTest : public ItemMasterTesting::ItemStoreTest {
protected:
    // Made after the base constructor has pointed the store at the scratch directory. The asset
    // registry owns the item; this is only a reference.
    Kind& item = MakeItem<Kind>("Hat", "hat-1");
};

using PurchasableKinds = ::testing::Types<
    ZandorTools::ItemMaster::PurchasableItem, ZandorTools::ItemMaster::PurchaseEquipItem,
    ZandorTools::ItemMaster::UnlockPurchaseItem, ZandorTools::ItemMaster::UnlockPurchaseEquipItem>;
// Creates the suite once per listed kind. The base class depends on the type parameter, so the
// tests reach its members through this->.
TYPED_TEST_SUITE(PurchasableCapabilityTest, PurchasableKinds);

TYPED_TEST(PurchasableCapabilityTest, DefaultsToTenCoins) {
    EXPECT_EQ(this->item.PurchaseMode(), PurchaseMode::Currency);
    EXPECT_EQ(this->item.InitialCost(), 10);
    EXPECT_EQ(this->item.RemainingCost(), 10);
    EXPECT_FALSE(this->item.Purchased());
    EXPECT_EQ(IPurchasableMethods::GetSaveKey(this->item), "hat-1_remainingCost");
}

TYPED_TEST(PurchasableCapabilityTest, VideoItemIsPaidOffOneVideoAtATimeAndPersists) {
    this->item.purchaseMode = PurchaseMode::RV;
    this->item.initialCost = 3;
    PurchaseLog log(this->item);
    EXPECT_EQ(this->item.RemainingCost(), 3);
    EXPECT_FALSE(this->item.Purchased());

    for (int video = 0; video < 3; ++video) {
        // Each pass takes one video off: 3 to 2, 2 to 1, 1 to 0. Only the last one also raises the
        // purchase event.
        this->item.RemainingCost(this->item.RemainingCost() - 1);
    }

    EXPECT_EQ(log.events,
              (std::vector<std::string>{"updated 2", "updated 1", "updated 0", "purchased"}));
    EXPECT_TRUE(this->item.Purchased());
    this->Restart();
    // -99 is a fallback that no test here stores, so a missing key cannot pass for a written cost.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -99), 0);
    EXPECT_TRUE(this->item.Purchased());
}

TYPED_TEST(PurchasableCapabilityTest, AVideoHalfWayIsRememberedAfterARestart) {
    this->item.purchaseMode = PurchaseMode::RV;
    this->item.initialCost = 3;
    this->item.RemainingCost(2);
    this->Restart();
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -99), 2);
    EXPECT_EQ(this->item.RemainingCost(), 2);
}

TYPED_TEST(PurchasableCapabilityTest, CoinPurchaseIsOneStepAndFiresPurchasedOnlyOnTheFirstPayment) {
    PurchaseLog log(this->item);
    IPurchasableMethods::Purchase(this->item);
    IPurchasableMethods::Purchase(this->item);
    // The second payment writes 0 over 0: the update is raised again, but the item was already
    // paid, so no second purchase event follows.
    EXPECT_EQ(log.events, (std::vector<std::string>{"updated 0", "purchased", "updated 0"}));

    log.events.clear();
    // Puts the full cost of 10 back, which makes the next payment a first one again.
    IPurchasableMethods::Unpurchase(this->item);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -99), 10);
    IPurchasableMethods::Purchase(this->item);
    EXPECT_EQ(log.events, (std::vector<std::string>{"updated 10", "updated 0", "purchased"}));
}

TYPED_TEST(PurchasableCapabilityTest, PurchasedPropertyWritesZeroOrTheInitialCost) {
    PurchaseLog log(this->item);
    this->item.Purchased(true);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -99), 0);
    this->item.Purchased(false);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -99), 10);
    EXPECT_EQ(log.events, (std::vector<std::string>{"updated 0", "purchased", "updated 10"}));
}

TYPED_TEST(PurchasableCapabilityTest, StaticSetterBypassesEveryEvent) {
    PurchaseLog log(this->item);
    // Writes the store directly, so the item reads as purchased although no listener heard of it.
    IPurchasableMethods::SetRemainingCost(this->item, 0);
    EXPECT_TRUE(this->item.Purchased());
    EXPECT_TRUE(log.events.empty());
}

// One row: what the store holds, the cost set in the asset, and the cost and purchased state
// expected from them.
struct StoredCostCase {
    const char* what;
    std::optional<int> stored;  // nothing: never written
    int initialCost;
    int remaining;
    bool purchased;
};

// The bounds apply on reading: a stored 25 with a cost of 10 gives 10, a stored 8 with a cost of 5
// gives 5, and -4 gives 0. A cost of -3 counts as 0, so that item is purchased without a payment.
TYPED_TEST(PurchasableCapabilityTest, StoredCostIsReadWithinZeroAndTheInitialCost) {
    const StoredCostCase cases[] = {
        {"never written", std::nullopt, 10, 10, false},
        {"part paid", 4, 10, 4, false},
        {"cost lowered in the asset", 8, 5, 5, false},
        {"above the cost", 25, 10, 10, false},
        {"paid", 0, 10, 0, true},
        {"negative", -4, 10, 0, true},
        {"free item", std::nullopt, 0, 0, true},
        {"negative cost in the asset", std::nullopt, -3, 0, true},
    };
    for (const StoredCostCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's value; without this the rows with nothing stored would read
        // the row before them.
        Engine::KeyValueStore::DeleteKey("hat-1_remainingCost");
        if (c.stored) {
            Engine::KeyValueStore::SetInt("hat-1_remainingCost", *c.stored);
        }
        this->item.initialCost = c.initialCost;
        EXPECT_EQ(this->item.RemainingCost(), c.remaining);
        EXPECT_EQ(this->item.Purchased(), c.purchased);
    }
}

TYPED_TEST(PurchasableCapabilityTest, AValueOfAnotherTypeUnderTheKeyReadsAsUnpaid) {
    // Values with no single reading as a cost ("0" and 0.0 would read as the cost 0).
    Engine::KeyValueStore::SetString("hat-1_remainingCost", "nothing");
    EXPECT_EQ(this->item.RemainingCost(), 10);
    // Cut down to an int, 0.5 would be 0 and the item would look paid.
    Engine::KeyValueStore::SetFloat("hat-1_remainingCost", 0.5f);
    EXPECT_FALSE(this->item.Purchased());
}

TYPED_TEST(PurchasableCapabilityTest, PayingANegativeAmountDoesNotShowANegativeCost) {
    PurchaseLog log(this->item);
    this->item.RemainingCost(-5);
    // Takes 1 from a cost that already reads 0, so -1 is written. It is held at 0 and raises an
    // update but no second purchase.
    this->item.RemainingCost(this->item.RemainingCost() - 1);
    EXPECT_EQ(this->item.RemainingCost(), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"updated 0", "purchased", "updated 0"}));
}

}  // namespace
