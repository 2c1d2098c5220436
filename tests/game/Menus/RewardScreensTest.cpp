/*
 * Drives the gift screen and the boss reward screen through their button handlers, with a scripted
 * ad service in place of real videos. Each fixture builds its screen with the widgets the menu
 * expects, then a test shows it, asks for a video and ends that video with CloseAd, where true
 * means watched to the end. What was granted is read back from the skin's state or the player's
 * currency. Both screens must hold the player while a video is pending, pay once, and ignore a
 * video that answers for an earlier showing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/Freecoins.h"
#include "game/Menus/GiftMenu.h"
#include "game/Menus/RewardLedger.h"
#include "tests/game/Menus/EndOfFightTestSupport.h"
#include "zandortools/ItemMaster/IEquippableMethods.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"

namespace {

using ZandorTools::Menus::Menu;

// --- The gift: one skin left to give (no style: no boss reward screen in this scene).

class GiftMenuTest : public MenusTesting::EndOfFightTest {
protected:
    // The catalogue is filled before the screen is built, and its single hat decides the outcome
    // of these tests: it is the one thing the menu can offer, and once bought nothing is left.
    GiftMenuTest() {
        skins.hatDataObjects = {&app.Assets().Emplace<Game::SkinDataObject>("Hat1", "hat1")};
        skins.hatDataObjects.front()->skinType = Game::SkinTypes::Hat;
        SetUpAds();
        gift = BuildScreen<Menus::GiftMenu>(
            "GiftMenu", [this](Menus::GiftMenu& menu, Engine::Transform& body) {
                menu.rvBtn = Engine::UiFactory::CreateButton("GetGift", body);
                menu.loseItBtn = Engine::UiFactory::CreateButton("LoseIt", body);
                menu.continueBtn = Engine::UiFactory::CreateButton("Continue", body);
                menu.unavailableImg = Engine::UiFactory::CreateImage("Mark", body).Owner();
                menu.unlockedTxt = Engine::UiFactory::CreateImage("Unlocked", body).Owner();
                menu.skinContainer = Engine::UiFactory::CreateRect("Skin", body).Owner();
                menu.fightingStyleContainer = Engine::UiFactory::CreateRect("Style", body).Owner();
                menu.skinNameText = &Engine::UiFactory::CreateText("SkinName", body, "");
                menu.skinData = &skins;
            });
    }

    bool Up(const Engine::Ref<Engine::Button>& button) const {
        return button && button->Owner().ActiveSelf();
    }
    // Ownership is read from the skin object itself, not from the menu, so a test sees whether the
    // purchase really went through.
    bool Owned() const {
        return ZandorTools::ItemMaster::IPurchasableMethods::IsPurchased(
            *skins.hatDataObjects.front());
    }

    // Members with initialisers are set before the constructor body runs, so the reference is
    // valid when the body fills in the hats.
    Game::SkinData& skins = app.Assets().Emplace<Game::SkinData>("Skins");
    Engine::Ref<Menus::GiftMenu> gift;
};

TEST_F(GiftMenuTest, TheLastSkinIsOfferedAndLoseItComesAfterTwoSeconds) {
    EXPECT_TRUE(gift->HasGift());
    gift->ShowImmediately();
    EXPECT_EQ(gift->GiftType(), Menus::GiftMenu::GiftTypes::Skin);
    EXPECT_EQ(gift->CurrentSkin(), skins.hatDataObjects.front());
    EXPECT_EQ(gift->skinNameText->GetText(), "Hat1");
    EXPECT_TRUE(Up(gift->rvBtn));
    EXPECT_FALSE(Up(gift->loseItBtn));
    // 118 frames of 1/60 s reach about 1.97 s, just short of the two seconds. The four frames
    // after the check bring it to about 2.03 s, so the delay is caught from both sides with some
    // slack for rounding.
    StepFrames(60 * 2 - 2, 1.0 / 60.0);
    EXPECT_FALSE(Up(gift->loseItBtn));
    Frames(4);
    EXPECT_TRUE(Up(gift->loseItBtn));
}

TEST_F(GiftMenuTest, ContinueWaitsForThePendingVideoAndAGiftAfterContinueIsRefused) {
    gift->ShowImmediately();
    gift->OnBtnGetGift();
    // Called before the video has even been given a frame to open: the request alone must be
    // enough to block leaving.
    gift->OnBtnContinue();
    EXPECT_EQ(gift->State(), Menu::States::Shown) << "continue while the video plays";
    CloseAd(true);
    EXPECT_TRUE(Owned());
    EXPECT_TRUE(
        ZandorTools::ItemMaster::IEquippableMethods::GetEquipped(*skins.hatDataObjects.front()));
    EXPECT_TRUE(Up(gift->continueBtn));
    EXPECT_FALSE(Up(gift->rvBtn));
    EXPECT_FALSE(Up(gift->loseItBtn));
    EXPECT_EQ(Menus::RewardLedger::Get().giftsTaken, 1);
    // No skin left: no gift for a later victory.
    EXPECT_FALSE(gift->HasGift());

    gift->OnBtnContinue();
    EXPECT_NE(gift->State(), Menu::States::Shown);
    // The first video is already in this counter, so the check compares with the value taken here
    // instead of with zero.
    const int shown = Sdk().Counters().rewardedCompleted;
    gift->OnBtnGetGift();
    // Gives a wrongly accepted request time to open its video; checking at once could pass just
    // because the ad had not started yet.
    Frames(90);
    EXPECT_FALSE(Sdk().IsAdShowing());
    EXPECT_EQ(Sdk().Counters().rewardedCompleted, shown);
}

TEST_F(GiftMenuTest, AVideoClosedEarlyGivesNothingAndKeepsTheOffer) {
    gift->ShowImmediately();
    gift->OnBtnGetGift();
    // false ends the video without a reward. The offer must return to its earlier state, and with
    // no video pending any more, continue has to work again.
    CloseAd(false);
    EXPECT_FALSE(Owned());
    EXPECT_TRUE(Up(gift->rvBtn));
    EXPECT_FALSE(Up(gift->continueBtn));
    // The offer stays open: the player may try again or lose it.
    gift->OnBtnContinue();
    EXPECT_NE(gift->State(), Menu::States::Shown);
    EXPECT_FALSE(Owned());
}

TEST_F(GiftMenuTest, AVideoThatAnswersAfterItsShowingIsIgnored) {
    gift->ShowImmediately();
    gift->OnBtnGetGift();
    // The video must really be on screen before the menu is hidden, otherwise the test would cover
    // a request that never started. ASSERT stops the test if it doesn't open in time.
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
    // The screen goes and comes back (a new showing) while the video still plays.
    gift->HideImmediately();
    // After this the menu is in the Shown state again, so a check of the state alone would accept
    // the old video's answer. The menu has to tell one showing from another.
    gift->ShowImmediately();
    Engine::LogCapture log;
    CloseAd(true);
    EXPECT_FALSE(Owned());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "GiftMenu: a gift video answered after its screen; ignored"));
}

// --- The boss reward: no style left to sell, so free coins in every slot.

class BossRewardTest : public MenusTesting::EndOfFightTest {
protected:
    // The template is a function-local static, so it is built once and outlives each menu that
    // keeps a pointer to it.
    static const Engine::Template& CoinsTemplate() {
        static const Engine::Template coins("Freecoins", [](Engine::SceneObject& root) {
            root.AddComponent<Engine::RectTransform>();
            Engine::UiFactory::CreateImage("Background", root.GetTransform());
            root.AddComponent<Engine::Button>();
            root.AddComponent<Menus::Freecoins>();
        });
        return coins;
    }

    BossRewardTest() {
        SetUpAds();
        // The balance is set before the screen is shown because the offers and the video payout
        // are worked out from it: 1000 gives 500, 800 and 800 coins and a payout of 1500.
        Game().AddCurrency(1000);
        boss = BuildScreen<Menus::BossReward>(
            "BossReward", [](Menus::BossReward& menu, Engine::Transform& body) {
                for (int i = 0; i < 3; ++i) {
                    menu.slots.emplace_back(Engine::UiFactory::CreateRect("Slot", body).Owner());
                }
                menu.FreecoinsPrefab = &CoinsTemplate();
                menu.moneyRVBtn = Engine::UiFactory::CreateButton("Video", body).Owner();
                menu.continueBtn = Engine::UiFactory::CreateButton("Continue", body).Owner();
                menu.moneyRVText = &Engine::UiFactory::CreateText("Payout", body, "");
                menu.notEnoughMoney = Engine::UiFactory::CreateRect("Poor", body).Owner();
            });
        // Shown here, so each test starts with its offers already in the slots.
        boss->ShowImmediately();
    }

    Menus::Freecoins* Coins(size_t slot) const {
        return boss->Offers()[slot]->GetComponent<Menus::Freecoins>();
    }

    Engine::Ref<Menus::BossReward> boss;
};

TEST_F(BossRewardTest, FreeCoinsAreTheSlotsSharesAndPayOnceThenTheScreenMayBeLeft) {
    // Asserted first, since Coins() indexes the offers without a bounds check.
    ASSERT_EQ(boss->Offers().size(), 3u);
    EXPECT_EQ(Coins(0)->amount, 500);
    EXPECT_EQ(Coins(1)->amount, 800);
    EXPECT_EQ(Coins(2)->amount, 800);
    EXPECT_EQ(boss->moneyRVText->GetText(), "+1500");
    EXPECT_FALSE(boss->continueBtn->ActiveSelf());
    Coins(0)->Give();
    // The second call must add nothing: 1000 + 500 = 1500, where paying twice would give 2000.
    // Taking one offer is also what brings up the continue button.
    Coins(0)->Give();
    EXPECT_EQ(Game().PlayerCurrency(), 1500);
    EXPECT_TRUE(boss->continueBtn->ActiveSelf());
}

TEST_F(BossRewardTest, TheVideoPaysOnceAndContinueWaitsForIt) {
    boss->OnBtnMoneyRV();
    // Two requests and an attempt to leave, all before the video ends. One video may complete and
    // one payout of 1500 arrive, which makes 2500; the video button then disappears.
    boss->OnBtnMoneyRV();
    boss->Close();
    EXPECT_EQ(boss->State(), Menu::States::Shown);
    CloseAd(true);
    EXPECT_EQ(Game().PlayerCurrency(), 2500);
    EXPECT_FALSE(boss->moneyRVBtn->ActiveSelf());
    EXPECT_EQ(Sdk().Counters().rewardedCompleted, 1);
}

TEST_F(BossRewardTest, AVideoThatAnswersAfterTheScreenClosedPaysNothing) {
    boss->OnBtnMoneyRV();
    ASSERT_TRUE(RunUntil([] { return Sdk().IsAdShowing(); }, 2.0));
    boss->HideImmediately();
    // Showing the screen again starts a new visit. The video belongs to the previous one, so the
    // balance must stay at the 1000 it started with.
    boss->ShowImmediately();
    CloseAd(true);
    EXPECT_EQ(Game().PlayerCurrency(), 1000);
}

}  // namespace
