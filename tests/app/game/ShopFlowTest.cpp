/*
 * Drives the shop from a prepared save and checks what it charges, unlocks, puts on the fighter,
 * reports and photographs. A test writes its files and starts the game through BeginWith, goes to
 * the start screen with ReachStartScreen and from there into the shop with OpenShop. After that it
 * taps buttons or calls the menu's handlers directly, and steps frames until the shop has settled
 * before it looks at the result. The static helpers read the game's singletons, so they are of use
 * only once the game has begun.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/EquippedItemActivator.h"
#include "game/Game/FightCam.h"
#include "game/Game/Fighter.h"
#include "game/Game/FighterSkinPreview.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Game/ShopPreview.h"
#include "game/Game/ShopPreviewManager.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StartMenu.h"
#include "tests/app/game/GameAppTest.h"
#include "zandortools/CameraManager/CameraManager.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace {

using AppTesting::GameAppTest;
using Game::SkinTypes;

// The game with a save of the player's own making, played by hand (no bot) on the start screen
// and in the shop.
class ShopFlowTest : public GameAppTest {
protected:
    // The files have to be in the data directory before Begin starts the game on them. With empty
    // `prefs` no prefs.json is written.
    void BeginWith(const std::string& save, const std::string& prefs = {}) {
        TestSupport::TempDir::WriteFile(data / "GameSave.save", save);
        if (!prefs.empty()) {
            TestSupport::TempDir::WriteFile(data / "prefs.json", prefs);
        }
        Begin();
    }
    // The promotion is closed first; if that fails, the wait for the start menu is skipped and the
    // result is false.
    bool ReachStartScreen() {
        return CloseStartPromotion() &&
               StepUntil([] { return IsShown(Screens().StartMenu()); }, 20.0);
    }
    static Menus::ShopMenu& Shop() { return *Screens().ShopMenu(); }
    static Menus::StartMenu& Start() { return *Screens().StartMenu(); }
    // The result of the tap is not looked at: a tap that did not land shows as the wait running
    // out and gives false.
    bool OpenShop() {
        App::GameButtons::Tap(Start().shopButton.Get(), App::GameBot::PointerId);
        return StepUntil([] { return IsShown(Screens().ShopMenu()); }, 3.0);
    }
    // Taps as a player would and lets the unlock (roulette included) run to its end.
    bool TapAndSettle(Engine::Button* button) {
        // A button that cannot be tapped ends the helper at once, so a false result means either
        // no tap or an unlock that did not settle in time.
        if (!App::GameButtons::Tap(button, App::GameBot::PointerId)) {
            return false;
        }
        // Both conditions are needed: the shop may have finished its unlock while the menu manager
        // still blocks input.
        return StepUntil([] { return !Shop().Busy() && !Manager().IsBlocked(); }, 5.0);
    }
    static ZandorTools::Menus::MenuManager& Manager() {
        return *ZandorTools::Menus::MenuManager::Instance();
    }
    static Game::GameManager& GameFlow() { return *Game::GameManager::Instance(); }
    static const Game::SkinData& Skins() { return *Game::FightInput::Instance()->skinData; }
    // Goes by each item's own purchase state, not by the purchase counters, so unlocks by coins
    // and by video both appear.
    static std::vector<Game::SkinDataObject*> Bought(SkinTypes slot) {
        std::vector<Game::SkinDataObject*> bought;
        for (Game::SkinDataObject* item : *Skins().DataObjectsOf(slot)) {
            if (item->Purchased()) {
                bought.push_back(item);
            }
        }
        return bought;
    }
    // `index` must be that of an existing tab. In these tests tab 0 carries the hats' badge and
    // tab 2 leads to the pants.
    static ZandorTools::Shop::UIShopTab& Tab(size_t index) {
        return *Shop().shopController->TabAndPageSwitcher()->tabsAndPages[index].tab.Get();
    }
    // An empty reference counts as inactive. Only the object's own flag is read, so an inactive
    // parent makes no difference here.
    static bool Active(const Engine::Ref<Engine::SceneObject>& object) {
        return object.Get() != nullptr && object->ActiveSelf();
    }
    static const ZandorTools::CameraManager::ManagedCamera* LiveCamera() {
        return ZandorTools::CameraManager::CameraManager::Instance()->CurrentManagedCamera();
    }
    // Whether the player's fighter shows the 3D piece of `item`.
    static bool PlayerWears(const Game::SkinDataObject* item) {
        // There may be no player fighter at the moment of asking; that reads as not wearing the
        // item.
        const Game::Fighter* player = Game::FightInput::Instance()->playerFighter.Get();
        if (player == nullptr) {
            return false;
        }
        // A piece that matches the item is not enough, as the fighter also holds pieces that are
        // switched off; its owner must be active too.
        for (const auto& piece : player->_3DSkins) {
            if (piece.Get() != nullptr && piece->equippable == item &&
                piece->Owner().ActiveSelf()) {
                return true;
            }
        }
        return false;
    }
};

// --- The coin price of a slot, from the saved purchase count of that slot.

struct PriceCase {
    const char* name;
    // Goes into the save as a plain JSON number, so a case can hold a negative count or one too
    // large to price.
    long long savedHatCount;
    int hatPrice;
};

class ShopPriceTest : public ShopFlowTest, public ::testing::WithParamInterface<PriceCase> {};

// The expected price is 75 + 500 * count: a saved hat count of 3 gives 1575, and the shirt count
// of 2 gives 1075. The pants have no count in the save and so cost the first price, 75.
TEST_P(ShopPriceTest, GrowsByFiveHundredPerCoinPurchaseInTheSlot) {
    const PriceCase& c = GetParam();
    Engine::LogCapture log;
    BeginWith("{\"level\": 1, \"shopHatsCurrencyPurchaseCount\": " +
              std::to_string(c.savedHatCount) + ", \"shopShirtsCurrencyPurchaseCount\": 2}");
    // The price needs no screen, so the test waits only for the game manager to exist and then
    // runs one more frame.
    ASSERT_TRUE(StepUntil([] { return Game::GameManager::Instance() != nullptr; }, 5.0));
    Step();
    EXPECT_EQ(Shop().GetNextUnlockPrice(SkinTypes::Hat), c.hatPrice);
    // Each slot has its own progression.
    EXPECT_EQ(Shop().GetNextUnlockPrice(SkinTypes::Shirt), 1075);
    EXPECT_EQ(Shop().GetNextUnlockPrice(SkinTypes::Pants), 75);
    // A warning is due when the count is negative or the price has hit its cap. Comparing `named`
    // with this also fails the test if an ordinary count such as 3 is warned about.
    const bool outOfRange = c.savedHatCount < 0 || c.hatPrice == INT_MAX;
    bool named = false;
    for (const std::string& line : log.Messages(Engine::LogLevel::Warning)) {
        named = named || line.find("count " + std::to_string(c.savedHatCount)) != std::string::npos;
    }
    EXPECT_EQ(named, outOfRange);
}

// For a count of INT_MAX the formula goes far beyond an int, so the price must stop at INT_MAX and
// not wrap round to a small or negative one.
INSTANTIATE_TEST_SUITE_P(
    Counts, ShopPriceTest,
    ::testing::Values(PriceCase{"FirstUnlock", 0, 75}, PriceCase{"Second", 1, 575},
                      PriceCase{"Fourth", 3, 1575}, PriceCase{"NegativeCountsAsNone", -4, 75},
                      PriceCase{"HugeIsCapped", INT_MAX, INT_MAX}),
    [](const ::testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.name); });

// --- The shop as a player meets it.

TEST_F(ShopFlowTest, TheShopButtonShowsFromTheSecondLevelWithItsBadgeWhenAnUnlockIsAffordable) {
    // The saved level counts from 0, so 1 is the second level. The 80 coins cover the first price
    // of 75, which is what lights the badge.
    BeginWith("{\"level\": 1, \"currency\": 80}");
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_TRUE(Start().shopButton->Owner().ActiveSelf());
    EXPECT_TRUE(Active(Start().shopButtonNotif));
}

TEST_F(ShopFlowTest, OnTheFirstLevelThereIsNoShopButton) {
    // The same 80 coins as in the test above, so the level alone accounts for the missing button.
    BeginWith("{\"level\": 0, \"currency\": 80}");
    ASSERT_TRUE(ReachStartScreen());
    EXPECT_FALSE(Start().shopButton->Owner().ActiveSelf());
}

TEST_F(ShopFlowTest, ACoinUnlockChargesThePriceWearsTheItemAndLeadsBackToTheFightCamera) {
    BeginWith("{\"level\": 1, \"currency\": 3000}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    // The cameras are compared by address: the live one must be the very object the fight camera
    // holds for the shop.
    EXPECT_EQ(LiveCamera(), Game::FightCam::Instance()->shopCam.Get());
    EXPECT_EQ(Shop().moneyUnlockPriceText->GetText(), "75");
    EXPECT_TRUE(Active(Shop().moneyButtonNotif));

    ASSERT_TRUE(TapAndSettle(Shop().moneyUnlockButton.Get()));
    EXPECT_EQ(GameFlow().PlayerCurrency(), 3000 - 75);
    EXPECT_EQ(GameFlow().GetShopCurrencyPurchaseCount(SkinTypes::Hat), 1);
    const std::vector<Game::SkinDataObject*> hats = Bought(SkinTypes::Hat);
    ASSERT_EQ(hats.size(), 1u);
    // The unlock equips as well as buys. This is checked at three places: the item's own state,
    // the slot's lookup and the piece on the fighter.
    EXPECT_TRUE(hats[0]->Equipped());
    EXPECT_EQ(Skins().GetEquippedItem(SkinTypes::Hat), hats[0]);
    EXPECT_TRUE(PlayerWears(hats[0]));
    // One purchase in the slot moves the shown price from 75 to 75 + 500 = 575.
    EXPECT_EQ(Shop().moneyUnlockPriceText->GetText(), "575");
    EXPECT_EQ(Shop().CoinUnlocks(), 1);
    // A shirt unlock does not raise the hat price.
    EXPECT_EQ(Shop().GetNextUnlockPrice(SkinTypes::Shirt), 75);

    App::GameButtons::Tap(Shop().closeShopButton.Get(), App::GameBot::PointerId);
    ASSERT_TRUE(StepUntil([] { return IsShown(Screens().StartMenu()); }, 3.0));
    EXPECT_EQ(LiveCamera(), Game::FightCam::Instance()->gameplayCam.Get());

    // The next fight's fighter wears the hat of the save (the bot may have shopped on).
    bot = std::make_unique<App::GameBot>(3);
    // The save began at level 1, so level 2 with a fight running means that fight was won and the
    // next fighter has been set up.
    ASSERT_TRUE(StepUntil([] { return GameFlow().PlayerLevel() == 2 && FightRunning(); }, 400.0));
    const Game::SkinDataObject* worn = Skins().GetEquippedItem(SkinTypes::Hat);
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->Purchased());
    EXPECT_TRUE(PlayerWears(worn));
}

TEST_F(ShopFlowTest, TapsThatCannotPayOrComeDuringTheRouletteChangeNothing) {
    Engine::LogCapture log;
    // 649 is chosen to leave 649 - 75 = 574 after the first hat, one coin short of the second at
    // 575.
    BeginWith("{\"level\": 1, \"currency\": 649}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    App::GameButtons::Tap(Shop().moneyUnlockButton.Get(), App::GameBot::PointerId);
    // Checked with no frame stepped in between: the shop must be busy from the tap itself, or a
    // second tap in the same frame could start another unlock.
    ASSERT_TRUE(Shop().Busy());
    Step();
    // The second coin tap, the video, the close: none of them starts anything while it rolls.
    Shop().MoneyUnlockButtonClicked();
    Shop().RVUnlockButtonClicked();
    Shop().CloseShopButtonClicked();
    ASSERT_TRUE(StepUntil([] { return !Shop().Busy() && !Manager().IsBlocked(); }, 5.0));
    // One price is gone and one hat is there. An accepted video would have added a hat, and an
    // accepted close would have left the shop hidden.
    EXPECT_EQ(GameFlow().PlayerCurrency(), 649 - 75);
    EXPECT_EQ(Bought(SkinTypes::Hat).size(), 1u);
    EXPECT_TRUE(IsShown(Screens().ShopMenu()));

    // 574 left, the next hat costs 575: the button is off and a tap that gets there anyway
    // pays nothing.
    EXPECT_FALSE(Shop().moneyUnlockButton->Interactable());
    EXPECT_FALSE(Active(Shop().moneyButtonNotif));
    EXPECT_FALSE(Active(Tab(0).notif));
    // Calls the handler past the disabled button, so it is the handler's own check of the balance
    // that is tested.
    Shop().MoneyUnlockButtonClicked();
    Step();
    EXPECT_EQ(GameFlow().PlayerCurrency(), 574);
    EXPECT_EQ(Bought(SkinTypes::Hat).size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Shop: a coin unlock of 575 with a balance of 574; nothing bought"));

    // One more coin: the tab's badge at once, the button's at its next refresh.
    GameFlow().AddCurrency(1);
    EXPECT_TRUE(Active(Tab(0).notif));
    EXPECT_TRUE(Active(Start().shopButtonNotif));
    Shop().RefreshUnlockButtons();
    EXPECT_TRUE(Active(Shop().moneyButtonNotif));
    EXPECT_TRUE(Shop().moneyUnlockButton->Interactable());
}

TEST_F(ShopFlowTest, VideosUnlockARandomItemAndPayOffAVideoItemOneAtATime) {
    BeginWith("{\"level\": 1, \"currency\": 0}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    // A video that was not watched to the end unlocks nothing.
    Shop().RVUnlockCallback(false);
    EXPECT_TRUE(Bought(SkinTypes::Hat).empty());

    // The video button is not usable at once, so the test waits for it before tapping.
    ASSERT_TRUE(
        StepUntil([] { return App::GameButtons::Usable(Shop().rvUnlockButton.Get()); }, 15.0));
    App::GameButtons::Tap(Shop().rvUnlockButton.Get(), App::GameBot::PointerId);
    // The overlay's button appears some time after the video starts; tapping it closes the video
    // and lets the reward through.
    ASSERT_TRUE(StepUntil([] { return App::GameButtons::OverlayButton() != nullptr; }, 30.0));
    App::GameButtons::Tap(App::GameButtons::OverlayButton(), App::GameBot::PointerId);
    // The overlay goes first, then the roulette runs and the menus unblock; the bought item is
    // settled only when all three are over.
    ASSERT_TRUE(StepUntil(
        [] {
            return !App::GameButtons::OverlayShowing() && !Shop().Busy() && !Manager().IsBlocked();
        },
        10.0));
    const std::vector<Game::SkinDataObject*> hats = Bought(SkinTypes::Hat);
    ASSERT_EQ(hats.size(), 1u);
    EXPECT_TRUE(hats[0]->Equipped());
    EXPECT_EQ(GameFlow().PlayerCurrency(), 0);
    // A video unlock leaves the coin count of the slot alone, so the next coin price does not
    // rise.
    EXPECT_EQ(GameFlow().GetShopCurrencyPurchaseCount(SkinTypes::Hat), 0);
    EXPECT_EQ(Shop().VideoUnlocks(), 1);

    // A video item of three videos: bought and worn on the third.
    Game::SkinDataObject* halo = nullptr;
    // Looks the item up by how it is paid for and its cost, not by an id. With several matches the
    // last one is taken.
    for (Game::SkinDataObject* item : *Skins().DataObjectsOf(SkinTypes::Hat)) {
        if (item->PurchaseMode() == ZandorTools::ItemMaster::PurchaseMode::RV &&
            item->InitialCost() == 3) {
            halo = item;
        }
    }
    ASSERT_NE(halo, nullptr);
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        // The next video may need time to become available, and a request while the shop is busy
        // must not be made, so each round waits for both.
        ASSERT_TRUE(StepUntil(
            [] {
                auto* ads = ZandorTools::PivraManager::Advertisement::Instance();
                return ads->IsRewardedVideoAvailable() && !Shop().Busy();
            },
            15.0));
        Shop().PurchaseItemWithRV(*halo);
        ASSERT_TRUE(StepUntil([] { return App::GameButtons::OverlayButton() != nullptr; }, 30.0));
        App::GameButtons::Tap(App::GameButtons::OverlayButton(), App::GameBot::PointerId);
        ASSERT_TRUE(
            StepUntil([] { return !App::GameButtons::OverlayShowing() && !Shop().Busy(); }, 10.0));
        // The remaining cost goes 2, 1, 0 over the three rounds, and the item counts as bought
        // only at 0.
        EXPECT_EQ(halo->RemainingCost(), 3 - video);
        EXPECT_EQ(halo->Purchased(), video == 3);
    }
    EXPECT_TRUE(halo->Equipped());
    // A slot holds one worn item, so putting on the second hat takes off the first.
    EXPECT_FALSE(hats[0]->Equipped());
}

TEST_F(ShopFlowTest, ItemStatesOfTheWrongKindAreReportedAndReadAsNeverBought) {
    Engine::LogCapture log;
    // The values are text for a number, an integer other than 0 or 1, a fraction, a valid flag for
    // "hat_gone", and a negative cost. None of them may leave a hat equipped.
    BeginWith("{\"level\": 1, \"currency\": 0}",
              "{\"hat_cap_remainingCost\": \"free\", \"hat_cap_equipped\": 7, "
              "\"hat_beanie_equipped\": 2.5, \"hat_gone_equipped\": 1, "
              "\"hat_crown_remainingCost\": -40}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    const Game::SkinData& skins = Skins();
    // Gives null for an id that is not among the hats.
    const auto find = [&](const char* id) -> Game::SkinDataObject* {
        for (Game::SkinDataObject* item : skins.hatDataObjects) {
            if (item->ItemID() == id) {
                return item;
            }
        }
        return nullptr;
    };
    ASSERT_NE(find("hat_cap"), nullptr);
    // The text is read as a remaining cost of 1, and an item with cost left is not bought.
    EXPECT_FALSE(find("hat_cap")->Purchased());
    EXPECT_FALSE(find("hat_cap")->Equipped());
    EXPECT_FALSE(find("hat_beanie")->Equipped());
    // A negative remaining cost reads as bought.
    EXPECT_TRUE(find("hat_crown")->Purchased());
    EXPECT_EQ(skins.GetEquippedItem(SkinTypes::Hat), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Items: \"hat_cap_remainingCost\" holds the text \"free\", not an "
                             "integer; read as 1"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Items: \"hat_cap_equipped\" holds 7, not 0 or 1; read as false"));
    bool beanie = false;
    for (const std::string& line : log.Messages(Engine::LogLevel::Warning)) {
        // The message is accepted with or without its "Items: " prefix; either way it must stand
        // at the start of the line.
        beanie = beanie || line.find("\"hat_beanie_equipped\" holds the number 2.5") == 0 ||
                 line.find("Items: \"hat_beanie_equipped\" holds the number 2.5") == 0;
    }
    EXPECT_TRUE(beanie);
    // The stored values stay as they were until the item is next written.
    EXPECT_NE(TestSupport::TempDir::ReadFile(data / "prefs.json").find("\"free\""),
              std::string::npos);
}

TEST_F(ShopFlowTest, TheShopReportsItsVisitTheUnlockAndTheSixWornItemsWhenItCloses) {
    BeginWith("{\"level\": 1, \"currency\": 100}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(TapAndSettle(Shop().moneyUnlockButton.Get()));
    const std::vector<Game::SkinDataObject*> hats = Bought(SkinTypes::Hat);
    ASSERT_EQ(hats.size(), 1u);
    App::GameButtons::Tap(Shop().closeShopButton.Get(), App::GameBot::PointerId);
    ASSERT_TRUE(StepUntil([] { return IsShown(Screens().StartMenu()); }, 3.0));

    std::vector<std::string> shopEvents;
    // The log holds one JSON object per line. A line that is not valid JSON makes the parse throw,
    // which fails the test.
    std::istringstream events(TestSupport::TempDir::ReadFile(data / "analytics.jsonl"));
    for (std::string line; std::getline(events, line);) {
        const std::string name = nlohmann::json::parse(line).value("name", "");
        // Cuts off whatever stands before "Shop_" and drops events without it, so only the shop's
        // own part of each name is compared.
        if (const size_t at = name.find("Shop_"); at != std::string::npos) {
            shopEvents.push_back(name.substr(at));
        }
    }
    const std::vector<std::string> expected = {
        "Shop_Open",
        // Sent as the unlock starts; the roulette then lands on the item.
        "Shop_UnlockRandomCurrency",
        "Shop_Unlocked:" + hats[0]->Name(),
        "Shop_EquippedHat:" + hats[0]->Name(),
        "Shop_EquippedShirt:null",
        "Shop_EquippedPants:null",
        "Shop_EquippedGloves:null",
        "Shop_EquippedBelt:null",
        "Shop_EquippedShoes:null",
    };
    // Comparing whole vectors checks the order as well, and fails on a repeated or additional shop
    // event.
    EXPECT_EQ(shopEvents, expected);
}

TEST_F(ShopFlowTest, ChoosingATabPhotographsItsItemsJustBeforeItsPageFadesIn) {
    BeginWith("{\"level\": 1, \"currency\": 0}");
    ASSERT_TRUE(ReachStartScreen());
    ASSERT_TRUE(OpenShop());
    const auto* manager = Engine::FindFirstObjectOfType<Game::ShopPreviewManager>();
    ASSERT_NE(manager, nullptr);
    const Game::ShopPreview& first = *manager->previews.front().Get();
    // Opening the shop has already taken pictures, so the later checks count from this number and
    // not from zero.
    const int before = first.Snapshots();
    EXPECT_GE(before, 1);
    App::GameButtons::Tap(Tab(2).button.Get(), App::GameBot::PointerId);
    // The picture must fall in the fifth or sixth frame after the tap: the count is still
    // unchanged after four and one higher after six.
    Frames(4);  // 0.067 s
    EXPECT_EQ(first.Snapshots(), before);
    Frames(2);  // 0.1 s
    EXPECT_EQ(first.Snapshots(), before + 1);
    // Each preview is seen only for the frame of its picture.
    EXPECT_FALSE(first.Owner().ActiveSelf());
    // The pants preview wears the cell's pants and no 3D piece.
    const auto* dressed = first.fighter.Get();
    ASSERT_NE(dressed, nullptr);
    for (const auto& piece : dressed->_3DSkins) {
        EXPECT_FALSE(piece->Owner().ActiveSelf());
    }
    const Game::SkinDataObject* pants = Skins().pantsDataObjects.front();
    // The pants are a material of the fighter's body mesh, found by its index, and not a separate
    // piece.
    const Engine::Material* material =
        dressed->skinnedMeshRenderer->MaterialAt(dressed->pantsMatIndex);
    ASSERT_NE(material, nullptr);
    // Pants without a general texture show their blue one instead.
    EXPECT_EQ(material->texture,
              pants->skinTexture != nullptr ? pants->skinTexture : pants->blueSkinTexture);
}

}  // namespace
