/*
 * Checks that a new shop item costs ten coins and has no picture, and that its several interfaces
 * lead to one object. The second test sets the picture through one interface, then buys and equips
 * the item and reads the saved state back from the key-value store.
 */
#include <gtest/gtest.h>

#include "engine/camera/RenderTexture.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/Shop/ShopItem.h"

namespace {

using ZandorTools::ItemMaster::IItem;
using ZandorTools::ItemMaster::Item;
using ZandorTools::Shop::IRenderTexture;
using ZandorTools::Shop::ShopItem;

class ShopItemTest : public ItemMasterTesting::ItemStoreTest {};

TEST_F(ShopItemTest, StartsAsATenCoinItemWithoutPicture) {
    auto& item = MakeItem<ShopItem>("Hat", "hat-1");
    EXPECT_EQ(item.PurchaseMode(), ZandorTools::ItemMaster::PurchaseMode::Currency);
    EXPECT_EQ(item.InitialCost(), 10);
    EXPECT_FALSE(item.Purchased());
    EXPECT_FALSE(item.Unlocked());
    EXPECT_FALSE(item.Equipped());
    EXPECT_EQ(item.RenderTexture(), nullptr);
}

TEST_F(ShopItemTest, EveryInterfaceSeesOneItem) {
    auto& item = MakeItem<ShopItem>("Hat", "hat-1");
    Engine::RenderTexture picture(128, 128, "HatPicture");
    // The shop's cells hold plain items and find the picture by interface.
    Item& asItem = item;
    auto* withPicture = dynamic_cast<IRenderTexture*>(&asItem);
    ASSERT_NE(withPicture, nullptr);
    withPicture->RenderTexture(&picture);

    EXPECT_EQ(item.renderTexture, &picture);
    EXPECT_EQ(withPicture->ItemID(), "hat-1");
    // Both paths up to IItem must give the same address. If the item held two IItem parts, one per
    // interface, the pointers would differ.
    EXPECT_EQ(static_cast<IItem*>(withPicture),
              static_cast<IItem*>(static_cast<ZandorTools::ItemMaster::IPurchasable*>(&item)));

    ZandorTools::ItemMaster::IPurchasableMethods::Purchase(item);
    ZandorTools::ItemMaster::IEquippableMethods::Equip(item);
    // The default of -1 tells a key that was not written from a saved 0.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_remainingCost", -1), 0);
    EXPECT_EQ(Engine::KeyValueStore::GetInt("hat-1_equipped", -1), 1);
}

}  // namespace
