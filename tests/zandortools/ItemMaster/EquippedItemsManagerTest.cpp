/*
 * Checks the component that makes the items of a group exclude each other. It subscribes to the
 * equip events of its members, and when one is equipped it unequips the others that are equipped,
 * which raises their own unequip events. The tests therefore drive it through Equip, because
 * SetEquipped raises nothing and passes unnoticed; they use that to prepare states the manager
 * would not allow. Items outlive the manager, so its listeners have to go when it is destroyed or
 * its groups are parsed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/EquippedItemsManager.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/PurchaseEquipItem.h"
#include "zandortools/ItemMaster/UnlockableItem.h"

namespace {

using ZandorTools::ItemMaster::EquippedItemsManager;
using ZandorTools::ItemMaster::IEquippable;
using ZandorTools::ItemMaster::IEquippableMethods;
using ZandorTools::ItemMaster::Item;
using ZandorTools::ItemMaster::PurchaseEquipItem;

class EquippedItemsManagerTest : public ItemMasterTesting::ItemStoreTest {
protected:
    // A manager built like scene content: its groups are set before it wakes.
    EquippedItemsManager& MakeManager(std::vector<std::vector<Item*>> groups, bool showDebug) {
        // Filled in by the builder below, which has run by the time Instantiate returns.
        EquippedItemsManager* made = nullptr;
        const Engine::Template source("Items", [&](Engine::SceneObject& root) {
            made = &root.AddComponent<EquippedItemsManager>();
            made->showDebug = showDebug;
            for (auto& members : groups) {
                // The members are moved out of the argument, so the template can be instantiated
                // only once with its groups intact.
                made->items.push_back(EquippedItemsManager::OverlappingItems{std::move(members)});
            }
        });
        source.Instantiate();
        return *made;
    }

    // Records every equip event of the items, in order.
    void Record(std::initializer_list<PurchaseEquipItem*> watched) {
        for (PurchaseEquipItem* item : watched) {
            item->OnEquipped().AddListener(
                [this](IEquippable& e) { events.push_back("+" + e.ItemID()); });
            item->OnUnequipped().AddListener(
                [this](IEquippable& e) { events.push_back("-" + e.ItemID()); });
        }
    }

    // Recorded events show the identifier, such as +A, while the manager's debug lines show the
    // name, such as Red hat.
    PurchaseEquipItem& a = MakeItem<PurchaseEquipItem>("Red hat", "A");
    PurchaseEquipItem& b = MakeItem<PurchaseEquipItem>("Blue hat", "B");
    PurchaseEquipItem& c = MakeItem<PurchaseEquipItem>("Green hat", "C");
    std::vector<std::string> events;
};

TEST_F(EquippedItemsManagerTest, EquippingOneMemberUnequipsTheOthersAfterItsOwnEvent) {
    // Listeners that were there before the manager hear of the new item first.
    Record({&a, &b, &c});
    bool aStillEquippedWhenBWasAnnounced = false;
    // Added before the manager exists, so it runs ahead of the manager's listener and still sees
    // the old item equipped.
    b.OnEquipped().AddListener(
        [&](IEquippable&) { aStillEquippedWhenBWasAnnounced = a.Equipped(); });
    MakeManager({{&a, &b, &c}}, false);
    IEquippableMethods::Equip(a);
    events.clear();

    IEquippableMethods::Equip(b);

    // Equipping b records +B first, then the manager unequips a and -A follows. There is no -C,
    // because c was not equipped and is left alone.
    EXPECT_EQ(events, (std::vector<std::string>{"+B", "-A"}));
    EXPECT_TRUE(aStillEquippedWhenBWasAnnounced);
    EXPECT_FALSE(a.Equipped());
    EXPECT_TRUE(b.Equipped());
    EXPECT_FALSE(c.Equipped());

    events.clear();
    // Equipping b again still raises its event, but no other member is equipped, so nothing
    // follows it.
    IEquippableMethods::Equip(b);
    EXPECT_EQ(events, (std::vector<std::string>{"+B"}));
}

TEST_F(EquippedItemsManagerTest, AnItemInTwoGroupsClearsBoth) {
    auto& manager = MakeManager({{&a, &b}, {&a, &c}}, false);
    EXPECT_EQ(manager.GroupsOf(a), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(manager.GroupsOf(c), (std::vector<std::size_t>{1}));
    EXPECT_EQ(a.OnEquipped().ListenerCount(), 2U);  // once per group
    IEquippableMethods::Equip(b);
    IEquippableMethods::Equip(c);
    EXPECT_TRUE(b.Equipped());  // b and c share no group

    // Item a shares group 0 with b and group 1 with c, so its two listeners clear one item each.
    IEquippableMethods::Equip(a);

    EXPECT_FALSE(b.Equipped());
    EXPECT_FALSE(c.Equipped());
    // Only group 0 contains b, so this takes a off; c stays as the previous step left it.
    IEquippableMethods::Equip(b);
    EXPECT_FALSE(a.Equipped());
    EXPECT_FALSE(c.Equipped());
}

TEST_F(EquippedItemsManagerTest, DebugLinesNameTheItemsOnlyWhenAskedFor) {
    struct Case {
        bool showDebug;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false, {}},
        {true, {"Equipping Blue hat", "Unequipping Red hat"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.showDebug);
        auto& manager = MakeManager({{&a, &b}}, test.showDebug);
        // Sets the starting state without events. It also undoes the previous round, which left b
        // equipped and a not.
        IEquippableMethods::SetEquipped(a, true);
        IEquippableMethods::SetEquipped(b, false);
        Engine::LogCapture log;
        IEquippableMethods::Equip(b);
        EXPECT_EQ(log.Messages(), test.lines);
        // A manager left alive would hear the next round first and unequip a silently, and the
        // second one would have nothing left to report.
        Engine::DestroyImmediate(manager.Owner());
    }
}

TEST_F(EquippedItemsManagerTest, EntriesThatAreNotEquippableAreSkippedWithAWarning) {
    auto& lock = MakeItem<ZandorTools::ItemMaster::UnlockableItem>("Lock", "L");
    // Opened before the manager is built, because the entries are checked while it wakes. The null
    // entry and the item that can only be unlocked give one warning each.
    Engine::LogCapture log;
    MakeManager({{&a, nullptr, &lock, &b}}, false);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2U);
    IEquippableMethods::Equip(a);
    IEquippableMethods::Equip(b);
    // The two valid members still exclude each other, so a bad entry does not cost the rest of the
    // group.
    EXPECT_FALSE(a.Equipped());
}

TEST_F(EquippedItemsManagerTest, ADestroyedManagerNoLongerListens) {
    auto& manager = MakeManager({{&a, &b}}, false);
    Engine::Destroy(manager.Owner());
    // Destroy is checked only after a frame has run, unlike DestroyImmediate above.
    Frames(1);
    EXPECT_EQ(a.OnEquipped().ListenerCount(), 0U);
    EXPECT_EQ(b.OnEquipped().ListenerCount(), 0U);
    IEquippableMethods::Equip(a);
    IEquippableMethods::Equip(b);
    // With no manager listening, equipping b leaves a as it was.
    EXPECT_TRUE(a.Equipped());
}

TEST_F(EquippedItemsManagerTest, ParsingAgainReplacesTheGroupsInsteadOfDoublingThem) {
    auto& manager = MakeManager({{&a, &b}}, false);
    manager.items = {EquippedItemsManager::OverlappingItems{{&b, &c}}};
    manager.ParseOverlappingEquippables();
    EXPECT_EQ(a.OnEquipped().ListenerCount(), 0U);
    // Item b is in both the old and the new group; a count of 2 would mean that the old
    // subscription survived the second parse.
    EXPECT_EQ(b.OnEquipped().ListenerCount(), 1U);
    IEquippableMethods::Equip(a);
    IEquippableMethods::Equip(b);
    // The old pairing of a and b is gone, so both stay equipped, while the new pairing of b and c
    // takes effect below.
    EXPECT_TRUE(a.Equipped());
    IEquippableMethods::Equip(c);
    EXPECT_FALSE(b.Equipped());
}

TEST_F(EquippedItemsManagerTest, AListenerThatEditsTheGroupsDuringAnEquipIsSafe) {
    auto& manager = MakeManager({{&a, &b, &c}}, false);
    IEquippableMethods::Equip(a);
    IEquippableMethods::Equip(c);  // a is gone; make both a and c equipped again quietly
    IEquippableMethods::SetEquipped(a, true);
    a.OnUnequipped().AddListener([&](IEquippable&) {
        // Runs while the manager is still working through the group that b belongs to, and takes
        // that group away from under it.
        manager.items.clear();
        manager.ParseOverlappingEquippables();
    });
    // The manager reaches a first and unequips it, and the listener then empties the groups. The
    // manager must notice this before going on to c, which would otherwise be unequipped as well.
    IEquippableMethods::Equip(b);
    EXPECT_FALSE(a.Equipped());
    EXPECT_TRUE(c.Equipped());  // the groups were gone by the time c came up
    EXPECT_TRUE(manager.GroupsOf(b).empty());
}

}  // namespace
