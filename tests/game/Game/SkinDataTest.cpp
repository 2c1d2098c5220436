/*
 * Checks a skin catalogue: which skin of a slot counts as equipped, how a random skin is drawn
 * from one slot, and how an unpurchased one is drawn across the slots. The fixture fills one
 * catalogue with named skins, and the tests change its slot lists or the bought and equipped state
 * of its entries before querying it. The draws use the global random state, so tests seed it to
 * replay a sequence, or compare it before and after a call to tell whether the call drew at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/Game/SkinData.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"

namespace {

using Game::SkinData;
using Game::SkinDataObject;
using Game::SkinTypes;
using ZandorTools::ItemMaster::IEquippableMethods;
using ZandorTools::ItemMaster::IPurchasableMethods;

// A catalogue with two hats, one shirt, one pair of pants, one pair of gloves, one belt and no
// shoes.
class SkinDataTest : public ItemMasterTesting::ItemStoreTest {
protected:
    // The member initializer binds `data` before this body runs, so the lists can be filled here.
    // Leaving the shoes list empty matters: the equipped and fallback tests use it as the slot
    // without skins.
    SkinDataTest() {
        data.defaultSkin = &Skin("Default", SkinTypes::Skin);
        data.keySkin = &Skin("Key", SkinTypes::Skin);
        data.hatDataObjects = {&Skin("Hat1", SkinTypes::Hat), &Skin("Hat2", SkinTypes::Hat)};
        data.shirtsDataObjects = {&Skin("Shirt1", SkinTypes::Shirt)};
        data.pantsDataObjects = {&Skin("Pants1", SkinTypes::Pants)};
        data.glovesDataObjects = {&Skin("Gloves1", SkinTypes::Gloves)};
        data.beltDataObjects = {&Skin("Belt1", SkinTypes::Belt)};
    }

    SkinDataObject& Skin(const char* name, SkinTypes type) {
        auto& skin = MakeItem<SkinDataObject>(name, name);
        // A new object starts as SkinTypes::Skin, so the slot type has to be set for the others.
        skin.skinType = type;
        return skin;
    }
    // Dereferences each entry, so it must not be given a list with null entries.
    static std::vector<std::string> Names(const std::vector<SkinDataObject*>& skins) {
        std::vector<std::string> names;
        for (const SkinDataObject* skin : skins) {
            names.push_back(skin->Name());
        }
        return names;
    }

    SkinData& data = app.Assets().Emplace<SkinData>("SkinData");
};

TEST_F(SkinDataTest, AllSkinsListsTheSlotsInOrder) {
    data.shoesDataObjects = {&Skin("Shoes1", SkinTypes::Shoes)};
    // The default and key skins sit in no slot list and are therefore missing from the seven
    // expected names.
    EXPECT_EQ(Names(data.allSkins()), (std::vector<std::string>{"Hat1", "Hat2", "Shirt1", "Pants1",
                                                                "Gloves1", "Belt1", "Shoes1"}));
}

TEST_F(SkinDataTest, ASkinDataObjectIsATenCoinShopItem) {
    // Built directly rather than through Skin(), so the checks see the defaults of the class and
    // nothing set by the fixture.
    SkinDataObject skin;
    EXPECT_EQ(skin.PurchaseMode(), ZandorTools::ItemMaster::PurchaseMode::Currency);
    EXPECT_EQ(skin.InitialCost(), 10);
    EXPECT_EQ(skin.skinType, SkinTypes::Skin);
    EXPECT_EQ(skin.skinTexture, nullptr);
}

TEST_F(SkinDataTest, TwoEquippedHatsAnswerTheOneListedFirst) {
    // Hat2 is equipped alone first, which shows that the lookup passes over an unequipped Hat1
    // instead of just taking the front entry.
    IEquippableMethods::SetEquipped(*data.hatDataObjects[1], true);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Hat), data.hatDataObjects[1]);
    IEquippableMethods::SetEquipped(*data.hatDataObjects[0], true);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Hat), data.hatDataObjects[0]);
}

TEST_F(SkinDataTest, EquippedItemIsNoneWithoutAListOrAnEquippedEntry) {
    // The default skin is equipped on purpose: asking for SkinTypes::Skin must still give null.
    // Pants has a list with nothing equipped, shoes has an empty list, and 9 matches no slot. The
    // shirt shows that a lookup can succeed in the same setup.
    IEquippableMethods::SetEquipped(*data.defaultSkin, true);
    IEquippableMethods::SetEquipped(*data.shirtsDataObjects[0], true);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Skin), nullptr);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Pants), nullptr);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Shoes), nullptr);
    EXPECT_EQ(data.GetEquippedItem(static_cast<SkinTypes>(9)), nullptr);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Shirt), data.shirtsDataObjects[0]);
}

TEST_F(SkinDataTest, UnpurchasedSkinIsNoneOnceEverySkinIsBought) {
    for (SkinDataObject* skin : data.allSkins()) {
        IPurchasableMethods::Purchase(*skin);
    }
    // Taken after the purchases, so only the lookup below could change it. Equal states mean that
    // no random number is used up when nothing is left to draw.
    const Engine::RandomState before = Engine::Random::State();
    EXPECT_EQ(data.GetUnpurchasedSkin(), nullptr);
    EXPECT_EQ(Engine::Random::State(), before);
}

TEST_F(SkinDataTest, UnpurchasedSkinIsDrawnOnlyAmongTheUnpurchased) {
    for (SkinDataObject* skin : data.allSkins()) {
        IPurchasableMethods::Purchase(*skin);
    }
    // Returning one skin in each of two slots leaves exactly Pants1 and Belt1 to draw from, so the
    // draw has to reach across slots.
    IPurchasableMethods::Unpurchase(*data.pantsDataObjects[0]);
    IPurchasableMethods::Unpurchase(*data.beltDataObjects[0]);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i) {
        ++drawn[data.GetUnpurchasedSkin()->Name()];
    }
    // The size must be checked before the lookups below, because operator[] inserts a missing
    // name. Two equally likely skins average 100 of 200 draws with a deviation of about 7, so a
    // bound of 60 leaves room for chance.
    EXPECT_EQ(drawn.size(), 2U);
    EXPECT_GT(drawn["Pants1"], 60);
    EXPECT_GT(drawn["Belt1"], 60);
}

TEST_F(SkinDataTest, DrawsRepeatWithTheSeed) {
    // Alternates both kinds of draw, so the replay covers them sharing one random sequence.
    // Nothing is bought in this test, so an unpurchased skin exists for each call.
    const auto draw = [this] {
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i) {
            names.push_back(data.GetRandomSkinDataObject(SkinTypes::Hat)->Name());
            names.push_back(data.GetUnpurchasedSkin()->Name());
        }
        return names;
    };
    Engine::Random::InitState(42);
    const auto first = draw();
    Engine::Random::InitState(42);
    EXPECT_EQ(draw(), first);
}

TEST_F(SkinDataTest, RandomSkinComesFromTheSlotOrIsTheDefault) {
    struct Case {
        SkinTypes type;
        std::vector<std::string> possible;
        // Whether the calls are expected to advance the random state. Gloves expects a draw even
        // though its slot has a single candidate.
        bool draws;
    };
    const Case cases[] = {
        {SkinTypes::Skin, {"Default"}, false},
        {static_cast<SkinTypes>(-1), {"Default"}, false},
        {static_cast<SkinTypes>(7), {"Default"}, false},
        {SkinTypes::Hat, {"Hat1", "Hat2"}, true},
        {SkinTypes::Gloves, {"Gloves1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::map<std::string, int> drawn;
        const Engine::RandomState before = Engine::Random::State();
        // With two equally likely hats, the chance that 100 draws miss one of them is negligible.
        for (int i = 0; i < 100; ++i) {
            ++drawn[data.GetRandomSkinDataObject(c.type)->Name()];
        }
        EXPECT_EQ(Engine::Random::State() != before, c.draws);
        EXPECT_EQ(drawn.size(), c.possible.size());
        for (const std::string& name : c.possible) {
            EXPECT_GT(drawn[name], 0) << name;
        }
    }
}

TEST_F(SkinDataTest, AnEmptySlotGivesTheDefaultSkinWithAWarning) {
    Engine::LogCapture log;
    EXPECT_EQ(data.GetRandomSkinDataObject(SkinTypes::Shoes), data.defaultSkin);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"SkinData SkinData: no skin in slot Shoes; using the "
                                        "default skin."}));
}

TEST_F(SkinDataTest, EmptyEntriesAreSkipped) {
    // The null at the front shifts the hats by one, so index 2 below is Hat2.
    data.hatDataObjects.insert(data.hatDataObjects.begin(), nullptr);
    // A list holding just a null entry is not empty, yet has to fall back to the default skin like
    // an empty one.
    data.shoesDataObjects = {nullptr};
    IEquippableMethods::SetEquipped(*data.hatDataObjects[2], true);
    EXPECT_EQ(data.GetEquippedItem(SkinTypes::Hat), data.hatDataObjects[2]);
    // A single draw could miss the null entry by luck. If one of three entries were null and could
    // be drawn, 20 draws would all avoid it only about 3 times in 10,000.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(data.GetRandomSkinDataObject(SkinTypes::Hat), nullptr);
        EXPECT_NE(data.GetUnpurchasedSkin(), nullptr);
    }
    Engine::LogCapture log;
    EXPECT_EQ(data.GetRandomSkinDataObject(SkinTypes::Shoes), data.defaultSkin);
}

}  // namespace
