/*
 * Checks the menu canvas that the fixture has built before a test body starts, mainly through
 * `result`, the menu manager and the record of screens. The tests go from structure (registration,
 * root settings, first states, filled fields) to behaviour: showing and hiding, listener counts,
 * the combo animation, safe areas and health bars. Those that depend on time or layout change
 * something, run frames and then read states or rectangles, so the frame calls are part of what is
 * tested. One test builds a second canvas under an inactive parent, which shows when registration
 * happens and what becomes of the first canvas.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/scene/menus/ComboTextAnimation.h"
#include "content/scene/menus/MenuTransitions.h"
#include "engine/anim/Animator.h"
#include "engine/core/AssetRegistry.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "tests/content/scene/MenuCanvasTestFixture.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/MoveAndFade.h"
#include "zandortools/Menus/Pop.h"
#include "zandortools/Menus/SafeArea.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace {

using MenuCanvasTesting::MenuCanvasTest;
using ZandorTools::Menus::Menu;

// Every screen of the record with the name its object must bear.
std::vector<std::pair<std::string, Menu*>> Listed(const Menus::MenuList& screens) {
    // The strings serve as expected IDs and as lookup keys in the manager, so they must match
    // exactly, odd spellings included. The shop held in `result.menuShop` is not part of the
    // record and is checked apart from this list.
    return {{"BlackScreen", screens.BlackScreen()},
            {"BossReward", screens.BossReward()},
            {"ChestRoomMenu", screens.ChestRoomMenu()},
            {"Currency", screens.Currency()},
            {"GameUI", screens.GameUI()},
            {"GiftMenu", screens.GiftMenu()},
            {"HomeScreenMenu", screens.HomeScreenMenu()},
            {"LooseMenu", screens.LooseMenu()},
            {"OfflineEarningsMenu", screens.OfflineEarningsMenu()},
            {"SettingsMenu", screens.SettingsMenu()},
            {"ShopMenu", screens.ShopMenu()},
            {"SplashScreen", screens.SplashScreen()},
            {"StartMenu", screens.StartMenu()},
            {"WinMenu", screens.WinMenu()}};
}

TEST_F(MenuCanvasTest, BuildsWithoutALogLineAndRegistersEveryScreen) {
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(buildLog.empty()) << buildLog.front().message;

    // The manager holds the very record the result copies, and knows every screen by name.
    const auto* held = Manager().MenuList<Menus::MenuList>();
    // Has to stop the test here, because the loop below dereferences the record.
    ASSERT_NE(held, nullptr);
    for (const auto& [name, menu] : Listed(*held)) {
        // An ASSERT leaves the whole test and not just this turn of the loop: a missing screen
        // ends the check at its name, while the EXPECT lines let the other screens be checked too.
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->ID(), name);
        const auto found = Manager().Menus().find(name);
        ASSERT_NE(found, Manager().Menus().end()) << name;
        EXPECT_EQ(found->second.Get(), menu) << name;
        // NotInit is the state a screen is still in while its parent is inactive, as the last test
        // shows, so any other state means that initialisation has run.
        EXPECT_NE(menu->State(), Menu::States::NotInit) << name;
        ASSERT_NE(menu->Body(), nullptr) << name;
        EXPECT_NE(menu->Body()->RectTransform(), nullptr) << name;
        EXPECT_NE(menu->Body()->CanvasGroup(), nullptr) << name;
        EXPECT_TRUE(menu->Owner().GetTransform().IsChildOf(result.root->GetTransform())) << name;
    }
    // The first pass went through the manager's record, this one goes through the result's copy.
    // Both compare pointers with what the manager finds by name, so the two records must lead to
    // the same objects.
    for (const auto& [name, menu] : Listed(Screens())) {
        EXPECT_EQ(menu, Manager().GetMenu(name)) << name;
    }
    ASSERT_NE(result.menuShop.Get(), nullptr);
    EXPECT_EQ(Manager().GetMenu("MenuShop"), result.menuShop.Get());
    // 14 screens of the record plus the separate shop make 15. A screen added to the canvas
    // changes this number, the one in the inactive-parent test, and the list above.
    EXPECT_EQ(Manager().MenusAsList().size(), 15u);
    // The static instance must be the manager of this canvas, not one left over from an earlier
    // build.
    EXPECT_EQ(ZandorTools::Menus::MenuManager::Instance(), result.manager.Get());
}

TEST_F(MenuCanvasTest, TheRootIsAnOverlayCanvasScaledToTheReferencePhone) {
    const Engine::Canvas* canvas = result.canvas.Get();
    ASSERT_NE(canvas, nullptr);
    // Compares addresses: the canvas must sit on the root object itself, not on a child. The
    // scaler and the manager are held to the same rule below.
    EXPECT_EQ(&canvas->Owner(), result.root.Get());
    EXPECT_EQ(result.root->Name(), "MenuCanvas");
    EXPECT_EQ(canvas->RenderMode(), Engine::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->SortingOrder(), 0);
    EXPECT_TRUE(canvas->IsRootCanvas());
    const auto* scaler = result.root->GetComponent<Engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    // These are the same numbers the safe-area test uses as its screen size, and the first entry
    // in the layout tests' list of phones.
    EXPECT_EQ(scaler->ReferenceResolution(), glm::vec2(946.0f, 2048.0f));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.75f);
    EXPECT_EQ(&Manager().Owner(), result.root.Get());
}

TEST_F(MenuCanvasTest, ScreensStartHiddenButTheBlackCover) {
    for (const auto& [name, menu] : Listed(Screens())) {
        // One flag gives both expectations, the state and the object's own active flag, so a
        // screen that counts as hidden but whose object is still active fails.
        const bool cover = name == "BlackScreen";
        EXPECT_EQ(menu->State(), cover ? Menu::States::Shown : Menu::States::Hidden) << name;
        EXPECT_EQ(menu->Owner().ActiveSelf(), cover) << name;
    }
    EXPECT_EQ(result.menuShop->State(), Menu::States::Hidden);
    // The cover is already shown at this point, yet it must not hold the manager's input block.
    EXPECT_FALSE(Manager().IsBlocked());

    // The parts the game flow reveals later start hidden.
    const Menus::GameUI& gameUI = *Screens().GameUI();
    EXPECT_FALSE(gameUI.restartButton->Owner().ActiveSelf());
    EXPECT_FALSE(gameUI.tutoBG->ActiveSelf());
    EXPECT_FALSE(gameUI.newStyle->ActiveSelf());
    // ActiveSelf() reads the object's own flag. The overlay above it is inactive at this point and
    // the inputs still report true, so they appear as soon as the overlay is shown.
    EXPECT_TRUE(gameUI.inputs->ActiveSelf());
    const Menus::StartMenu& start = *Screens().StartMenu();
    EXPECT_FALSE(start.bossFightSign->ActiveSelf());
    EXPECT_FALSE(start.styleSelection->ActiveSelf());
    EXPECT_FALSE(start.styleCasinoUI->ActiveSelf());
    EXPECT_FALSE(start.popupStyle->ActiveSelf());
    EXPECT_FALSE(start.popupCasino->ActiveSelf());
    EXPECT_FALSE(start.shopButtonNotif->ActiveSelf());
    const Menus::HomeScreenMenu& home = *Screens().HomeScreenMenu();
    EXPECT_FALSE(home.goButton->Owner().ActiveSelf());
    EXPECT_FALSE(home.popupWorld->ActiveSelf());
    EXPECT_FALSE(home.popupStyle->ActiveSelf());
    EXPECT_FALSE(Screens().LooseMenu()->unavailableImg->ActiveSelf());
}

TEST_F(MenuCanvasTest, EveryFieldOfEveryScreenIsSet) {
    const Menus::GameUI& gameUI = *Screens().GameUI();
    // One expression for all the fields: a failure prints the whole condition, not which field was
    // empty. A new field of the screen has to be added here by hand.
    EXPECT_TRUE(gameUI.currentLevelText && gameUI.opponentName && gameUI.restartButton &&
                gameUI.tutoBG && gameUI.inputs && gameUI.fightInputs && gameUI.PlayerSlider &&
                gameUI.OpponentSlider && gameUI.combotext && gameUI.ComboAnimator &&
                gameUI.newStyle && gameUI.inputRect);
    // The attack row must lie below the inputs object, so that switching the inputs off takes the
    // row along.
    EXPECT_TRUE(gameUI.fightInputs->GetTransform().IsChildOf(gameUI.inputs->GetTransform()));
    const Menus::StartMenu& start = *Screens().StartMenu();
    EXPECT_TRUE(start.startButton && start.bossFightSign && start.styleCasinoUI &&
                start.tapToStart && start.styleSelection && start.claimButton && start.popupStyle &&
                start.popupCasino && start.shopButton && start.shopButtonNotif);
    const Menus::HomeScreenMenu& home = *Screens().HomeScreenMenu();
    EXPECT_TRUE(home.worldNumber && home.worldName && home.worldImage && home.popupWorld &&
                home.popupStyle && home.claimButton && home.goButton && home.StyleName &&
                home.worldNamePopup && home.worldImagePopup);
    EXPECT_TRUE(Screens().WinMenu()->currentLevelText && Screens().WinMenu()->nextButton);
    EXPECT_TRUE(Screens().LooseMenu()->retryBtn && Screens().LooseMenu()->unavailableImg);
    const Menus::Currency& currency = *Screens().Currency();
    EXPECT_TRUE(currency.currencyIconTranform && currency.currencyText);
    const Menus::SettingsMenu& settings = *Screens().SettingsMenu();
    EXPECT_TRUE(settings.muteToggle && settings.hapticsToggle && settings.gdprBtn);

    const Content::MenuCanvasBuilder::KeyButtons& keys = result.buttons;
    // The key buttons are shortcuts to fields the screens already hold, and both must lead to the
    // same object. Otherwise code that taps through `result.buttons` would press something other
    // than the button its screen listens to.
    EXPECT_EQ(keys.tapToStart, start.tapToStart);
    EXPECT_EQ(keys.goButton, home.goButton);
    EXPECT_EQ(keys.nextButton, Screens().WinMenu()->nextButton);
    EXPECT_EQ(keys.retryButton, Screens().LooseMenu()->retryBtn);
    EXPECT_EQ(keys.restartButton, gameUI.restartButton);
    // The close button is compared with no screen field, so only its presence is checked.
    EXPECT_TRUE(keys.shopClose);
    // The reward screens lead on through their own buttons.
    const Menus::GiftMenu& gift = *Screens().GiftMenu();
    EXPECT_TRUE(gift.rvBtn && gift.loseItBtn && gift.continueBtn && gift.unavailableImg);
    const Menus::BossReward& boss = *Screens().BossReward();
    // Exactly three slots are expected, and both prefabs must be there as well as the buttons.
    EXPECT_TRUE(boss.moneyRVBtn && boss.continueBtn && boss.slots.size() == 3 &&
                boss.unlockStyleButtonPrefab != nullptr && boss.FreecoinsPrefab != nullptr);
    EXPECT_TRUE(Screens().OfflineEarningsMenu()->rewardMultiplier);
    EXPECT_TRUE(Screens().ChestRoomMenu()->chestroomPanel && result.chestroomRoot);
    // The templates are not on a screen: the attack row is filled with instances of them, as the
    // layout tests do.
    EXPECT_NE(result.attackButtonTemplate, nullptr);
    EXPECT_NE(result.emptyButtonTemplate, nullptr);
}

TEST_F(MenuCanvasTest, ScreensUseTransitionsThatSuitThem) {
    const Content::MenuTransitions& t = result.transitions;
    // Compares pointers, so the manager's defaults must be the shared assets themselves and not
    // equal copies.
    EXPECT_EQ(Manager().TransitionIn(), t.fadeIn);
    EXPECT_EQ(Manager().TransitionOut(), t.fadeOut);
    // The transitions are held through a base type. The cast yields null for another kind, so the
    // assertion below checks the type before the durations and alphas are read.
    const auto* fadeIn = dynamic_cast<const ZandorTools::Menus::Fade*>(t.fadeIn);
    const auto* fadeOut = dynamic_cast<const ZandorTools::Menus::Fade*>(t.fadeOut);
    ASSERT_TRUE(fadeIn != nullptr && fadeOut != nullptr);
    EXPECT_FLOAT_EQ(fadeIn->_duration, 0.25f);
    EXPECT_FLOAT_EQ(fadeIn->_fromAlpha, 0.0f);
    EXPECT_FLOAT_EQ(fadeIn->_toAlpha, 1.0f);
    EXPECT_FLOAT_EQ(fadeOut->_duration, 0.25f);
    EXPECT_FLOAT_EQ(fadeOut->_toAlpha, 0.0f);

    // Only the kind of transition matters for these screens, so the cast result is compared with
    // null and no timing is read.
    EXPECT_NE(dynamic_cast<const ZandorTools::Menus::Pop*>(Screens().WinMenu()->transitionIn),
              nullptr);
    EXPECT_NE(dynamic_cast<const ZandorTools::Menus::Pop*>(Screens().GiftMenu()->transitionIn),
              nullptr);
    EXPECT_NE(
        dynamic_cast<const ZandorTools::Menus::MoveAndFade*>(Screens().StartMenu()->transitionIn),
        nullptr);
    EXPECT_EQ(Screens().HomeScreenMenu()->transitionIn, nullptr);

    // The fight overlay shows and hides within the call, and leaves no block behind.
    Menus::GameUI& gameUI = *Screens().GameUI();
    gameUI.Show();
    // No frame has run since Show(), so Shown can only be reached if the transition ends inside
    // the call.
    EXPECT_EQ(gameUI.State(), Menu::States::Shown);
    EXPECT_FALSE(Manager().IsBlocked());
    gameUI.Hide();
    EXPECT_EQ(gameUI.State(), Menu::States::Hidden);
    EXPECT_FALSE(gameUI.Owner().ActiveSelf());
    EXPECT_FALSE(Manager().IsBlocked());

    // A pop-up takes its time and blocks input meanwhile, then lands at full size and alpha.
    Menus::WinMenu& win = *Screens().WinMenu();
    win.Show();
    // Show is the state while the transition runs, Shown the one after it. The block must last
    // exactly as long: set here, gone once the frames below have run.
    EXPECT_EQ(win.State(), Menu::States::Show);
    EXPECT_TRUE(Manager().IsBlocked());
    SettleFrames();
    EXPECT_EQ(win.State(), Menu::States::Shown);
    EXPECT_FALSE(Manager().IsBlocked());
    // An exact comparison on purpose: the pop has to end on a scale of 1 and not merely near it,
    // or the screen would stay slightly off size.
    EXPECT_EQ(win.Body()->Owner().GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(win.Body()->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(MenuCanvasTest, TransitionAssetsAreFoundAgainRatherThanMadeTwice) {
    Engine::AssetRegistry& assets = app.Assets();
    // Taken after the fixture's build, so the assets that build made are already counted and each
    // further one shows as a difference.
    const size_t count = assets.Count();
    const Content::MenuTransitions again = Content::MenuTransitions::FindOrCreate(assets);
    EXPECT_EQ(assets.Count(), count);
    EXPECT_EQ(again.fadeIn, result.transitions.fadeIn);
    EXPECT_EQ(again.instant, result.transitions.instant);
    // Asks for the controller by reference and compares its address with the one the animator
    // uses. The count is checked again afterwards, because this call could add an asset too.
    EXPECT_EQ(&Content::ComboTextAnimation::Controller(assets),
              Screens().GameUI()->ComboAnimator->Controller());
    EXPECT_EQ(assets.Count(), count);

    // A transition authored under one of the names is used as it stands.
    Engine::AssetRegistry authored;
    auto& own = authored.Emplace<ZandorTools::Menus::Fade>(Content::MenuTransitions::PopInName);
    // The stored asset is a Fade under the pop-in name, so this also shows that the name alone
    // decides and that the kind of transition is not checked.
    EXPECT_EQ(Content::MenuTransitions::FindOrCreate(authored).popIn, &own);
}

TEST_F(MenuCanvasTest, TheLevelLabelReadsLevelAndNumber) {
    Menus::GameUI& gameUI = *Screens().GameUI();
    // The overlay takes its level as text, the win screen as a number. The win text begins with a
    // space, which is part of the expected string here and in the label tests.
    gameUI.SetCurrentLevelText("1");
    EXPECT_EQ(gameUI.currentLevelText->GetText(), "关卡 1");
    Screens().WinMenu()->SetCurrentLevelText(1);
    EXPECT_EQ(Screens().WinMenu()->currentLevelText->GetText(), " 关卡 1 完成");
}

TEST_F(MenuCanvasTest, TheSettingsScreenHearsItsSwitchesOnceShown) {
    Menus::SettingsMenu& settings = *Screens().SettingsMenu();
    // As the game flow does at start: shown and hidden at once, to initialise it.
    settings.ShowImmediately();
    // No frame runs between this pair of calls. The frames come only with the next two visits, and
    // those are what the listener counts below depend on.
    settings.HideImmediately();
    // Then shown for a frame (the start menu shows it): the screen connects its switches once.
    settings.ShowImmediately();
    Frames(1);
    settings.HideImmediately();
    // The second visit with a frame is the real test: a screen that connected its switches at each
    // showing would now have one listener too many on each button.
    settings.ShowImmediately();
    Frames(1);
    // Each switch's click reaches its own bounce and the settings screen, once each.
    for (const Engine::Ref<Menus::JuicyButton>& control :
         {Engine::Ref<Menus::JuicyButton>(settings.muteToggle),
          Engine::Ref<Menus::JuicyButton>(settings.hapticsToggle), settings.gdprBtn}) {
        ASSERT_NE(control->GetButton(), nullptr) << control->Name();
        // Two is one for the bounce and one for the settings screen. Three would mean a connection
        // made twice, so that one click toggles the setting and toggles it back.
        EXPECT_EQ(control->GetButton()->OnClick().ListenerCount(), 2u) << control->Name();
    }
    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    EXPECT_EQ(settings.muteToggle->onSprite, atlas.Find("icon_sound"));
    EXPECT_EQ(settings.muteToggle->offSprite, atlas.Find("icon_mute"));
    EXPECT_EQ(settings.hapticsToggle->onSprite, atlas.Find("icon_vibrate"));
    EXPECT_EQ(settings.hapticsToggle->offSprite, atlas.Find("icon_cross"));
    // The saved flags decide the pictures.
    settings.UpdateMuteToggle(true);
    // The two flags run in opposite directions: muted means the switch is off, as its "on" picture
    // is the sound icon, while haptics true means on.
    EXPECT_FALSE(settings.muteToggle->IsOn());
    settings.UpdateHapticsToggle(true);
    EXPECT_TRUE(settings.hapticsToggle->IsOn());
    const auto* privacy = settings.gdprBtn->Owner().GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->GetText(), "隐私");
}

TEST_F(MenuCanvasTest, TheComboCounterPopsOnHitsAndFadesAtTheEnd) {
    ShowOnly({Screens().GameUI()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    Engine::Animator& animator = *gameUI.ComboAnimator;
    // Text, alpha and scale belong to the same object, so the animation moves its transform and
    // its alpha group and the tests read both from there.
    const Engine::AlphaGroup& alpha = *gameUI.combotext->Owner().GetComponent<Engine::AlphaGroup>();
    Engine::Transform& transform = gameUI.combotext->GetTransform();
    // The counter is invisible before the first hit although the overlay is already shown.
    EXPECT_FLOAT_EQ(alpha.Alpha(), 0.0f);

    animator.SetTrigger(Content::ComboTextAnimation::HitTrigger);
    // A trigger has no effect until the animator is next updated, so each one is followed by at
    // least one frame before anything is read.
    Frames(1);
    EXPECT_FLOAT_EQ(alpha.Alpha(), 1.0f);
    // One frame after the hit the text is already enlarged by more than a tenth. Twenty frames
    // later it must be back at 1, still fully visible.
    EXPECT_GT(transform.LocalScale().x, 1.1f);
    Frames(20);
    EXPECT_FLOAT_EQ(alpha.Alpha(), 1.0f);
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f);

    animator.SetTrigger(Content::ComboTextAnimation::EndTrigger);
    // Six frames land in the middle of the fade. The two strict bounds show that alpha moves
    // gradually and does not jump to 0; the 30 further frames let it finish.
    Frames(6);
    EXPECT_GT(alpha.Alpha(), 0.0f);
    EXPECT_LT(alpha.Alpha(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(alpha.Alpha(), 0.0f);
    // A new combo brings it back.
    animator.SetTrigger(Content::ComboTextAnimation::HitTrigger);
    Frames(1);
    EXPECT_FLOAT_EQ(alpha.Alpha(), 1.0f);
}

TEST_F(MenuCanvasTest, ContentAvoidsTheNotchAndTheBanner) {
    // A notch 120 pixels deep and a 150-pixel banner.
    Engine::Screen::SetSafeArea({0.0f, 0.0f, 946.0f, 2048.0f - 120.0f});
    // This height is static and so not tied to one canvas. It is set back to 0 in the last line,
    // which is reached even when a check fails because the test uses EXPECT throughout.
    ZandorTools::Menus::SafeArea::AdsHeightChanged(150.0f);
    ShowOnly({Screens().GameUI()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    // The input area has to be switched on and a frame run before its rectangle is read below.
    gameUI.ToggleInputs(true);
    Frames(1);
    const Engine::Rect level = gameUI.currentLevelText->GetRectTransform()->ScreenRect();
    // Screen y grows upwards, so the notch cuts the top: 2048 - 120 = 1928, and the label's upper
    // edge may lie at 1928.5 at most. The banner takes the bottom, which is why the inputs are
    // checked by their lower edge.
    EXPECT_LE(level.Max().y, 2048.0f - 120.0f + 0.5f);
    const Engine::Rect inputs = gameUI.inputRect->ScreenRect();
    EXPECT_GE(inputs.y, 150.0f);
    ZandorTools::Menus::SafeArea::AdsHeightChanged(0.0f);
}

TEST_F(MenuCanvasTest, HealthBarsDrainTowardsTheirOwnEdgeAndTakeNoTouch) {
    ShowOnly({Screens().GameUI()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    // Pairs a slider with the edge its fill must keep while the value falls.
    struct Bar {
        Engine::Slider* slider;
        bool anchoredLeft;
    };
    for (const Bar& bar :
         {Bar{gameUI.PlayerSlider.Get(), true}, Bar{gameUI.OpponentSlider.Get(), false}}) {
        SCOPED_TRACE(bar.slider->Name());
        EXPECT_FLOAT_EQ(bar.slider->Value(), 1.0f);
        EXPECT_FALSE(bar.slider->IsInteractable());
        bar.slider->Value(0.5f);
        // The fill follows the new value at the next layout, so the rectangles are read only after
        // a frame.
        Frames(1);
        const Engine::Rect frame = bar.slider->GetRectTransform()->ScreenRect();
        // The fill is measured against its own parent and not against the whole bar, which may
        // have a border. In a parent 300 pixels wide, a value of 0.5 must give a fill 150 wide.
        const Engine::Rect area = bar.slider->FillRect()->ParentRectTransform()->ScreenRect();
        const Engine::Rect fill = bar.slider->FillRect()->ScreenRect();
        EXPECT_NEAR(fill.width, area.width * 0.5f, 0.5f);
        EXPECT_NEAR(fill.height, area.height, 0.5f);
        if (bar.anchoredLeft) {
            EXPECT_NEAR(fill.x, area.x, 0.5f);
        } else {
            // The opponent's fill keeps its right edge, so it is the far side that has to stay in
            // place while the left side moves.
            EXPECT_NEAR(fill.Max().x, area.Max().x, 0.5f);
        }
        // A finger on a bar changes nothing: nothing there catches it.
        EXPECT_EQ(HitName(frame.Center()), "");
        Engine::UiEventSystem::Get().Tap(frame.Center());
        // Still the 0.5 set above: had the slider taken the tap, the value would have followed the
        // finger.
        EXPECT_FLOAT_EQ(bar.slider->Value(), 0.5f);
    }
    // The player's bar is on the left, the opponent's on the right.
    EXPECT_LT(gameUI.PlayerSlider->GetRectTransform()->ScreenRect().Max().x,
              gameUI.OpponentSlider->GetRectTransform()->ScreenRect().x);
}

TEST_F(MenuCanvasTest, UnderAnInactiveParentTheScreensRegisterWhenItIsActivated) {
    Engine::SceneObject& parent = Engine::SceneObject::Create("Holder");
    // Must come before Build(): the screens initialise when they are created under an active
    // parent, so deactivating later would be too late to see them wait.
    parent.SetActive(false);
    const Content::MenuCanvasBuilder::Result second =
        Content::MenuCanvasBuilder::Build(&parent.GetTransform());
    ASSERT_NE(second.manager.Get(), nullptr);
    EXPECT_TRUE(second.manager->Menus().empty());
    // The record is already filled and can be read, although its screens have not initialised yet.
    EXPECT_EQ(second.screens.GameUI()->State(), Menu::States::NotInit);
    parent.SetActive(true);
    // No frame has run since the activation, so registering all 15 screens happens within
    // SetActive(true).
    EXPECT_EQ(second.manager->Menus().size(), 15u);
    EXPECT_EQ(second.screens.GameUI()->State(), Menu::States::Hidden);
    // The newer manager replaces the first, whose canvas goes at the end of the frame.
    EXPECT_EQ(ZandorTools::Menus::MenuManager::Instance(), second.manager.Get());
    // The old root is removed at the end of the frame, so its reference turns empty only after
    // this call. From here on the test may use only `second`.
    Frames(1);
    EXPECT_FALSE(result.root);
    EXPECT_TRUE(second.root);
}

}  // namespace
