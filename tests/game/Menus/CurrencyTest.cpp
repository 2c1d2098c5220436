/*
 * Checks a currency counter in two roles: writing an amount into its label, and offering its coin
 * icon through the hook RewardMultiplier::currencyIcon. The fixture assembles a counter under the
 * canvas root while its object is inactive, then activates it. The hook belongs to
 * RewardMultiplier and not to a counter, so the later tests create and destroy counters and look
 * at whose icon it returns.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/Menus/Currency.h"
#include "tests/game/Menus/MenusTestSupport.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace {

class CurrencyTest : public MenusTesting::MenusTest {
protected:
    CurrencyTest() {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("Currency", Root());
        // The object stays inactive until the label and the icon are assigned, so activation finds
        // a complete counter.
        rect.Owner().SetActive(false);
        counter = rect.Owner().AddComponent<Menus::Currency>();
        counter->currencyText = Engine::UiFactory::CreateText("Amount", rect.GetTransform(), "");
        counter->currencyIconTranform =
            Engine::UiFactory::CreateImage("CoinIcon", rect.GetTransform()).Owner();
        rect.Owner().SetActive(true);
    }

    Engine::Ref<Menus::Currency> counter;
};

struct AmountCase {
    int amount;
    const char* text;
    friend void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.text; }
};

class CurrencyAmountTest : public CurrencyTest, public ::testing::WithParamInterface<AmountCase> {};

// Plain decimal: no grouping, no suffix, whatever the size.
TEST_P(CurrencyAmountTest, TheAmountIsWrittenInPlainDecimal) {
    const AmountCase c = GetParam();
    counter->UpdateCurrencyDisplay(c.amount);
    EXPECT_EQ(counter->currencyText->GetText(), c.text);
}

// 999 and 1000 lie on either side of the point where grouping or a suffix would first show.
// INT_MAX covers the largest int, and -5 checks that the sign is kept.
INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyAmountTest,
                         ::testing::Values(AmountCase{0, "0"}, AmountCase{999, "999"},
                                           AmountCase{1000, "1000"}, AmountCase{1234567, "1234567"},
                                           AmountCase{INT_MAX, "2147483647"},
                                           AmountCase{-5, "-5"}));

TEST_F(CurrencyTest, TheCoinIconIsTheRewardCoinsDestinationWhileTheCounterLives) {
    using ZandorTools::RewardMultiplier::RewardMultiplier;
    // ASSERT ends the test if the hook is unset, because the next line calls it.
    ASSERT_TRUE(RewardMultiplier::currencyIcon);
    EXPECT_EQ(RewardMultiplier::currencyIcon().Get(), counter->currencyIconTranform.Get());
    Engine::Destroy(counter->Owner());
    Frames(1);
    EXPECT_FALSE(RewardMultiplier::currencyIcon);
}

TEST_F(CurrencyTest, ASecondCounterTakesTheHookAndTheFirstOneLeavesItAlone) {
    using ZandorTools::RewardMultiplier::RewardMultiplier;
    Engine::RectTransform& rect = Engine::UiFactory::CreateRect("Currency2", Root());
    rect.Owner().SetActive(false);
    Menus::Currency& second = rect.Owner().AddComponent<Menus::Currency>();
    second.currencyIconTranform =
        Engine::UiFactory::CreateImage("Coin2", rect.GetTransform()).Owner();
    rect.Owner().SetActive(true);
    // The second counter was activated last and owns the hook, so destroying the first must not
    // clear it.
    Engine::Destroy(counter->Owner());
    Frames(1);
    ASSERT_TRUE(RewardMultiplier::currencyIcon);
    EXPECT_EQ(RewardMultiplier::currencyIcon().Get(), second.currencyIconTranform.Get());
}

// The menu manager registers (and hides) the counter before its object ever woke up.
TEST_F(CurrencyTest, ACounterRegisteredWhileAsleepAlreadyOffersItsIcon) {
    using ZandorTools::RewardMultiplier::RewardMultiplier;
    // Removes the fixture's counter first, so that its icon cannot be the one found below.
    Engine::Destroy(counter->Owner());
    Frames(1);
    Engine::RectTransform& rect = Engine::UiFactory::CreateRect("Asleep", Root());
    rect.Owner().SetActive(false);
    Menus::Currency& asleep = rect.Owner().AddComponent<Menus::Currency>();
    asleep.currencyIconTranform =
        Engine::UiFactory::CreateImage("Coin", rect.GetTransform()).Owner();
    // The object stays inactive to the end of the test, so the icon has to come from this direct
    // call and not from activation.
    asleep.Initialize();
    ASSERT_TRUE(RewardMultiplier::currencyIcon);
    EXPECT_EQ(RewardMultiplier::currencyIcon().Get(), asleep.currencyIconTranform.Get());
}

// Passes when the call returns with an empty label reference; there is no result to compare.
TEST_F(CurrencyTest, WithoutALabelNothingHappens) {
    counter->currencyText = {};
    counter->UpdateCurrencyDisplay(10);
}

}  // namespace
