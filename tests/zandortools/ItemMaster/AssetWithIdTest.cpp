/*
 * Checks how assets obtain, keep and give up a unique string identifier. Registration, through
 * OnEnable or ProcessRegistration, ties an asset to its internalId and makes a new GUID when the
 * asset has none or when a copy carries one already taken. StringToObject and ObjectToString then
 * look the pair up in either direction. Items store their state under keys built from the
 * identifier, so a unique identifier keeps one item's purchase apart from another's.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/FixedCalendar.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/AssetWithId.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/UnlockPurchaseEquipItem.h"

namespace {

using ZandorTools::ItemMaster::AssetWithId;
using ZandorTools::ItemMaster::UnlockPurchaseEquipItem;

class AssetWithIdTest : public ItemMasterTesting::ItemStoreTest {};

// regex_match needs the whole text to fit, so extra characters fail, and so do upper-case digits.
// The pattern is static and is compiled once.
bool IsGuid(const std::string& text) {
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(text, guid);
}

// The fixed test date, 2025-01-01 00:00 (zone offset 0), in ticks of 100 ns since 0001-01-01.
constexpr std::int64_t kTicksAtTheTestDate = 638712864000000000LL;

TEST_F(AssetWithIdTest, AnAssetWithoutIdentifierGetsAGuidStampedWithTheTime) {
    // Must be in place before the registration, which reads the time for createdAtTicks.
    const TestSupport::FixedCalendar calendar;
    Engine::LogCapture log;
    AssetWithId asset("Hat");
    asset.ProcessRegistration();
    EXPECT_TRUE(IsGuid(asset.internalId)) << asset.internalId;
    EXPECT_EQ(asset.createdAtTicks, kTicksAtTheTestDate);
    EXPECT_TRUE(asset._internalIdWasUpdated);
    EXPECT_EQ(AssetWithId::StringToObject(asset.internalId), &asset);
    ASSERT_NE(AssetWithId::ObjectToString(asset), nullptr);
    EXPECT_EQ(*AssetWithId::ObjectToString(asset), asset.internalId);

    const std::string first = asset.internalId;
    // Registering again keeps the identifier and clears the flag, so _internalIdWasUpdated speaks
    // of the latest registration only.
    asset.OnEnable();
    EXPECT_EQ(asset.internalId, first);
    EXPECT_FALSE(asset._internalIdWasUpdated);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetWithIdTest, AnAuthoredIdentifierIsKept) {
    Engine::LogCapture log;
    AssetWithId asset("Hat", "hat-1");
    asset.OnEnable();
    asset.OnBeforeSerialize();
    asset.OnAfterDeserialize();
    EXPECT_EQ(asset.internalId, "hat-1");
    // The time stamp goes with a generated identifier; an authored one leaves it at 0.
    EXPECT_EQ(asset.createdAtTicks, 0);
    EXPECT_EQ(AssetWithId::StringToObject("hat-1"), &asset);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetWithIdTest, ACopyGetsItsOwnIdentifierAndStartsFromTheDefaults) {
    auto& original = MakeItem<UnlockPurchaseEquipItem>("Hat", "hat-1");
    // Registers the original first, so "hat-1" is already taken when the copy registers and the
    // copy is the one to change.
    original.OnEnable();
    original.Purchased(true);
    original.Equipped(true);

    auto& copy = app.Assets().Add(std::make_unique<UnlockPurchaseEquipItem>(original));
    EXPECT_EQ(copy.ItemID(), "hat-1");  // until it registers
    copy.OnEnable();

    EXPECT_NE(copy.ItemID(), "hat-1");
    EXPECT_TRUE(IsGuid(copy.ItemID()));
    // The stored state sits under keys of "hat-1". The copy's new identifier has nothing stored,
    // so it reads the defaults.
    EXPECT_FALSE(copy.Purchased());
    EXPECT_FALSE(copy.Equipped());
    EXPECT_TRUE(original.Purchased());
    EXPECT_EQ(AssetWithId::StringToObject("hat-1"), &original);
    EXPECT_EQ(AssetWithId::StringToObject(copy.ItemID()), &copy);
}

TEST_F(AssetWithIdTest, ACopyDoesNotTakeTheListenersOfTheOriginal) {
    auto& original = MakeItem<UnlockPurchaseEquipItem>("Hat", "hat-1");
    original.OnEquipped().AddListener([](ZandorTools::ItemMaster::IEquippable&) {});
    UnlockPurchaseEquipItem copy(original);
    EXPECT_EQ(copy.OnEquipped().ListenerCount(), 0U);
    EXPECT_EQ(original.OnEquipped().ListenerCount(), 1U);
}

TEST_F(AssetWithIdTest, AChangedIdentifierIsPutBackWithAnError) {
    AssetWithId asset("Hat", "hat-1");
    asset.OnEnable();
    asset.internalId = "edited";
    Engine::LogCapture log;
    asset.ProcessRegistration();
    // The message gives the name, the edited identifier and the registered one. The registered one
    // wins, so keys already stored under it stay reachable.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Inconsistency: Hat edited / hat-1"}));
    EXPECT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(asset.internalId, "hat-1");
}

TEST_F(AssetWithIdTest, DestroyingARegisteredAssetWarnsAndFreesItsIdentifier) {
    Engine::LogCapture log;
    { AssetWithId unregistered("Shirt", "shirt-1"); }
    EXPECT_TRUE(log.Entries().empty());
    {
        // The inner scope ends the asset's life before the checks, so the warning and the freed
        // identifier come from its destructor.
        AssetWithId asset("Hat", "hat-1");
        asset.OnEnable();
    }
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Unexpected object destroyed. hat-1"}));
    EXPECT_EQ(AssetWithId::StringToObject("hat-1"), nullptr);

    // The identifier is free again: a new asset takes it without conflict.
    log.Clear();
    AssetWithId successor("Hat", "hat-1");
    successor.OnEnable();
    EXPECT_EQ(successor.internalId, "hat-1");
    EXPECT_EQ(AssetWithId::StringToObject("hat-1"), &successor);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetWithIdTest, AnItemUsedWithoutIdentifierDoesNotShareKeysWithOthers) {
    auto& first = MakeItem<UnlockPurchaseEquipItem>("Hat", "");
    auto& second = MakeItem<UnlockPurchaseEquipItem>("Belt", "");
    Engine::LogCapture log;
    ZandorTools::ItemMaster::IEquippableMethods::Equip(first);

    EXPECT_TRUE(IsGuid(first.ItemID()));
    EXPECT_NE(first.ItemID(), second.ItemID());
    EXPECT_TRUE(first.Equipped());
    EXPECT_FALSE(second.Equipped());
    // This is the key both items would share if a missing identifier were used as it stands;
    // equipping the hat would then equip the belt as well.
    EXPECT_FALSE(Engine::KeyValueStore::HasKey("_equipped"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);  // one per item, on first use
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Item Hat has no identifier; using " +
                                                            first.ItemID() + " for this run."));
}

}  // namespace
