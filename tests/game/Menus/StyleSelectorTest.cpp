/*
 * Covers two ways of dealing with fighting styles: picking an owned one from a row of buttons, and
 * buying one with currency. The row is built on demand from the styles the player owns and padded
 * with empty cells up to four; a choice sends one analytics event and starts the fight. The offer
 * reacts to its toggle, takes the price from the player's currency and changes its labels and the
 * boss reward screen. Both fixtures build on the same roll fixture, which supplies the styles and
 * the game flow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "game/Menus/StyleButton.h"
#include "game/Menus/StyleSelector.h"
#include "game/Menus/UnlockStyleButton.h"
#include "tests/game/Menus/RollTestSupport.h"

namespace {

using StyleList = std::vector<const Game::FightingStyle*>;

class StyleSelectorTest : public MenusTesting::RollTest {
protected:
    // Both templates are set before a test calls ShowButtons(), which makes its cells from them.
    StyleSelectorTest() {
        Engine::SceneObject& row = Part("Row", Root());
        selector = &row.AddComponent<Menus::StyleSelector>();
        selector->styleButtonPrefab = &StyleButtonTemplate();
        selector->EmptyButtonPrefab = &EmptyCellTemplate();
    }

    Menus::StyleSelector* selector = nullptr;
};

TEST_F(StyleSelectorTest, OneOwnedStyleGivesOneButtonAndThreeEmptyCells) {
    selector->ShowButtons();
    EXPECT_EQ(CountCells(*selector, "StyleButton"), 1);
    // One button plus three empty cells fill the minimum of four.
    EXPECT_EQ(CountCells(*selector, "EmptyCell"), 3);
    ASSERT_EQ(selector->styleButtons.size(), 1u);
    EXPECT_EQ(selector->styleButtons[0]->style, styles[0]);
    EXPECT_EQ(selector->styleButtons[0]->styleName->GetText(), styles[0]->StyleName);
}

TEST_F(StyleSelectorTest, SixOwnedStylesGiveSixButtonsAndNoEmptyCell) {
    // More owned styles than the four cells of padding: the row has to grow to six instead of
    // cutting the list. The new style joins the game's full list before it is owned.
    auto& sixth = app.Assets().Emplace<Game::FightingStyle>("Style6");
    sixth.Attacks = {attack};
    styles.push_back(&sixth);
    Flow().allFightingStyles = styles;
    Own(styles);
    selector->ShowButtons();
    EXPECT_EQ(CountCells(*selector, "StyleButton"), 6);
    EXPECT_EQ(CountCells(*selector, "EmptyCell"), 0);
}

TEST_F(StyleSelectorTest, ShowingAgainRebuildsTheRow) {
    Own({styles[0], styles[1]});
    selector->ShowButtons();
    selector->ShowButtons();
    EXPECT_EQ(CountCells(*selector, "StyleButton"), 2);
    EXPECT_EQ(CountCells(*selector, "EmptyCell"), 2);
    // The raw child count is read one frame later and has to be 2 buttons + 2 empty cells, with
    // nothing left over from the first build.
    Frames(1);
    EXPECT_EQ(selector->GetTransform().ChildCount(), 4u);
}

TEST_F(StyleSelectorTest, ChoosingTheSecondOfThreeReportsEveryStyleAndStartsTheFight) {
    Own({styles[0], styles[1], styles[2]});
    selector->ShowButtons();
    ASSERT_EQ(selector->styleButtons.size(), 3u);
    // Called directly, without going through a tap on the button's control.
    selector->styleButtons[1]->Chose(true);
    const auto sent = DesignEvents("custom_styleSelection");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 0.0f);
    EXPECT_EQ(Field(sent[0], "selected_style_name"), styles[1]->StyleName);
    // Field names count from 1, so styles[0] is reported as available_style_1_name.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Field(sent[0], "available_style_" + std::to_string(k + 1) + "_name"),
                  styles[k]->StyleName);
    }
    // One field for the selected style and three for the available ones, which leaves no room for
    // an extra field.
    EXPECT_EQ(sent[0].fields.Size(), 4u);
    EXPECT_EQ(fightInput->currentStyle, styles[1]);
    EXPECT_TRUE(Flow().Running());
}

// Only a true argument counts as a choice; false sends no event and starts no fight.
TEST_F(StyleSelectorTest, ANotSelectedChoiceDoesNothing) {
    selector->ShowButtons();
    selector->styleButtons[0]->Chose(false);
    EXPECT_TRUE(DesignEvents("custom_styleSelection").empty());
    EXPECT_FALSE(Flow().Running());
}

TEST_F(StyleSelectorTest, ButtonsPulseOneAfterAnotherEveryOneAndAHalfSeconds) {
    Own({styles[0], styles[1], styles[2]});
    selector->ShowButtons();
    const auto scale = [this](size_t i) {
        return selector->styleButtons[i]->GetTransform().LocalScale().x;
    };
    StepFrames(2, 0.0625);  // 0.125 s: the first one kicks, the second waits for 0.2 s
    // The kick's direction is left open: the check asks only that the scale has left 1.
    EXPECT_NE(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
    StepFrames(2, 0.0625);  // 0.25 s
    EXPECT_NE(scale(1), 1.0f);
    EXPECT_FLOAT_EQ(scale(2), 1.0f);
    // 2 + 2 + 6 frames make 10, which is 0.625 s.
    StepFrames(6, 0.0625);  // 0.625 s: the first kick is over
    EXPECT_NEAR(scale(0), 1.0f, 1e-5f);
    // 25 frames are 1.5625 s, so the second round, due at 1.5 s, is 0.0625 s old.
    StepFrames(15, 0.0625);  // 1.5625 s: the second kick of the first button
    EXPECT_NE(scale(0), 1.0f);
}

// The row is built while its object is inactive, so the pulse has to get going on activation and
// not depend on ShowButtons() running on a visible row.
TEST_F(StyleSelectorTest, ARowBuiltWhileHiddenPulsesOnceShown) {
    Own({styles[0], styles[1]});
    selector->Owner().SetActive(false);
    selector->ShowButtons();
    selector->Owner().SetActive(true);
    StepFrames(2, 0.0625);
    EXPECT_NE(selector->styleButtons[0]->GetTransform().LocalScale().x, 1.0f);
}

// --- A style offered for currency.

class UnlockStyleButtonTest : public MenusTesting::RollTest {
protected:
    // The object stays inactive until the toggle, the price text and the labels are wired, so the
    // component never becomes active with empty fields. Initialize comes last and sets the style
    // on offer and its price of 250.
    UnlockStyleButtonTest() {
        Engine::SceneObject& object = Part("Offer", Root());
        object.SetActive(false);
        Engine::Toggle& control = Engine::UiFactory::CreateRect("Toggle", object.GetTransform())
                                      .Owner()
                                      .AddComponent<Engine::Toggle>();
        offer = &object.AddComponent<Menus::UnlockStyleButton>();
        offer->toggle = control;
        offer->priceText = &Engine::UiFactory::CreateText("Price", object.GetTransform(), "");
        offer->priceLabel = Part("PriceLabel", object.GetTransform());
        offer->UnlockedLabel = Part("Unlocked", object.GetTransform(), false);
        object.SetActive(true);
        toggle = &control;
        offer->Initialize(styles[3], 250, 0);
    }

    Menus::UnlockStyleButton* offer = nullptr;
    Engine::Toggle* toggle = nullptr;
};

// The boundary case: 250 − 250 = 0 has to count as enough. The bought style is listed as
// purchased, while the available styles still hold only the first one.
TEST_F(UnlockStyleButtonTest, BuyingWithExactlyThePriceLeavesNothingAndDoesNotOwnTheStyle) {
    Flow().AddCurrency(250);
    EXPECT_EQ(offer->priceText->GetText(), "250");
    toggle->IsOn(true);
    EXPECT_TRUE(offer->purchased);
    EXPECT_EQ(Flow().PlayerCurrency(), 0);
    EXPECT_EQ(Flow().PurchasedStyles(), (StyleList{styles[3]}));
    EXPECT_EQ(Flow().AvailableStyles(), (StyleList{styles[0]}));
    EXPECT_TRUE(offer->UnlockedLabel->ActiveSelf());
    EXPECT_FALSE(offer->priceLabel->ActiveSelf());
    EXPECT_FALSE(toggle->Interactable());
    EXPECT_TRUE(bossReward->continueBtn->ActiveSelf());
    // The toggle switched back and on again buys nothing more.
    toggle->IsOn(false);
    // Setting the toggle from code still works although it is no longer interactable, so this
    // reaches the offer a second time.
    toggle->IsOn(true);
    EXPECT_EQ(Flow().PlayerCurrency(), 0);
}

TEST_F(UnlockStyleButtonTest, OneCoinShortShowsTheTextAndChangesNothing) {
    Flow().AddCurrency(249);
    toggle->IsOn(true);
    EXPECT_FALSE(offer->purchased);
    EXPECT_EQ(Flow().PlayerCurrency(), 249);
    EXPECT_TRUE(Flow().PurchasedStyles().empty());
    EXPECT_FALSE(bossReward->continueBtn->ActiveSelf());
    Engine::SceneObject& text = *bossReward->notEnoughMoney.Get();
    EXPECT_TRUE(text.ActiveSelf());
    // The small starting size is set during the refused purchase itself, before any frame has run.
    EXPECT_FLOAT_EQ(text.GetTransform().LocalScale().x, 0.25f);
    // Pop in (0.25 s), stay 1 s, shrink away (0.25 s), hidden.
    StepFrames(4, 0.0625);  // 0.25 s: full size
    EXPECT_NEAR(text.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // 22 frames are 1.375 s: the shrink began at 1.25 s and is half done, so the object is still
    // active. Three more frames pass its end at 1.5 s.
    StepFrames(18, 0.0625);  // 1.375 s: shrinking
    EXPECT_TRUE(text.ActiveSelf());
    StepFrames(3, 0.0625);  // 1.5625 s
    EXPECT_FALSE(text.ActiveSelf());
}

}  // namespace
