/*
 * Checks the world screen: its texts, its level bar, the new-world and new-style popups, and the
 * go button that leads on to the start menu. A test sets the saved level and the flags, calls
 * Show, and reads which parts are active, letting frames pass where the go button is delayed. The
 * saved index decides the world and whether a popup is due; the restarted and showNewStyle flags
 * change that choice. The fixture fixes the frame length, so a number of frames stands for an
 * exact time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackItem.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/StartMenu.h"
#include "tests/game/Menus/WorldScreensTestSupport.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/MenuManager.h"

namespace {

using MenusTesting::WorldScreensTest;

// The world screen built by hand with every part the code drives, hidden until a test shows it.
class HomeScreenMenuTest : public WorldScreensTest {
protected:
    // Seconds per frame. 0.125 is exact in binary, so adding up frames brings no rounding error:
    // 16 frames are exactly 2 s.
    static constexpr double kStep = 0.125;

    HomeScreenMenuTest() {
        Engine::RectTransform& rect = Engine::UiFactory::CreateRect("HomeScreenMenu", Root());
        Engine::SceneObject& object = rect.Owner();
        // Inactive while it is assembled: its creation hook wires the go button.
        object.SetActive(false);
        home = object.AddComponent<Menus::HomeScreenMenu>();
        Engine::Transform& parent = object.GetTransform();
        home->worldNumber = Engine::UiFactory::CreateText("WorldNumber", parent, "");
        home->worldName = Engine::UiFactory::CreateText("WorldName", parent, "");
        home->worldImage = Engine::UiFactory::CreateImage("WorldImage", parent);
        Engine::RectTransform& barRect = Engine::UiFactory::CreateRect("Bar", parent);
        Menus::LevelBar& bar = barRect.Owner().AddComponent<Menus::LevelBar>();
        // The bar makes its markers from this template; without one it would stay empty.
        bar.LevelDisplayPrefab = &MenusTesting::TestMarkerTemplate();
        home->bar = bar;
        Engine::RectTransform& popupWorld = Engine::UiFactory::CreateRect("PopupWorld", parent);
        home->popupWorld = popupWorld.Owner();
        home->worldNamePopup =
            Engine::UiFactory::CreateText("WorldNamePopup", popupWorld.GetTransform(), "");
        home->worldImagePopup =
            Engine::UiFactory::CreateImage("WorldImagePopup", popupWorld.GetTransform());
        Engine::RectTransform& popupStyle = Engine::UiFactory::CreateRect("PopupStyle", parent);
        home->popupStyle = popupStyle.Owner();
        home->StyleName = Engine::UiFactory::CreateText("StyleName", popupStyle.GetTransform(), "");
        home->claimButton =
            Engine::UiFactory::CreateButton("ClaimButton", popupStyle.GetTransform()).Owner();
        // Two slots, fewer than the three attacks used later, so that the surplus case can be
        // tested.
        for (int i = 0; i < 2; ++i) {
            Engine::RectTransform& slot = Engine::UiFactory::CreateRect(
                MenusTesting::Numbered("Item", i), popupStyle.GetTransform());
            Game::AttackItem& item = slot.Owner().AddComponent<Game::AttackItem>();
            item.attackName = Engine::UiFactory::CreateText("Name", slot.GetTransform(), "");
            home->items.emplace_back(&item);
        }
        Engine::RectTransform& roll =
            Engine::UiFactory::CreateRect("Roll", popupStyle.GetTransform());
        home->bonusGenerator = roll.Owner().AddComponent<Menus::BonusGeneratorUI>();
        home->goButton = Engine::UiFactory::CreateButton("GoButton", parent);
        // The go button and both popups start hidden, so a part found active later was switched on
        // by the screen.
        home->goButton->Owner().SetActive(false);
        popupWorld.Owner().SetActive(false);
        popupStyle.Owner().SetActive(false);
        // Set before the first frame, so that frame already has the fixed length.
        Clock().FrameStep(kStep);
        Frames(1);  // the game manager's start hook loads the (empty) save
    }

    bool GoShown() const { return home->goButton->Owner().ActiveSelf(); }
    bool WorldPopupShown() const { return home->popupWorld->ActiveSelf(); }
    bool StylePopupShown() const { return home->popupStyle->ActiveSelf(); }

    Engine::Ref<Menus::HomeScreenMenu> home;
};

TEST_F(HomeScreenMenuTest, AWorldsFirstLevelAnnouncesTheWorldAndShowsTheGoButtonTwoSecondsLater) {
    // Index 10 with ten levels to a world: 10 / 10 = 1 is the second world, shown as "WORLD 2",
    // and 10 % 10 = 0 is its first level, which triggers the popup. The name is upper-cased in the
    // popup but not on the screen itself.
    SetLevel(WorldSize);
    home->Show();
    EXPECT_TRUE(WorldPopupShown());
    EXPECT_FALSE(GoShown());
    EXPECT_EQ(home->worldNumber->GetText(), "WORLD 2");
    EXPECT_EQ(home->worldName->GetText(), "Harbor");
    EXPECT_EQ(home->worldNamePopup->GetText(), "HARBOR");
    EXPECT_FALSE(home->showNewWorld);  // consumed by the routine
    // The two checks sit one frame before and one frame after the 2 s mark, so the test does not
    // depend on which side the frame at exactly 2 s falls.
    Frames(15);                        // 1.875 s
    EXPECT_FALSE(GoShown());
    Frames(2);  // 2.125 s
    EXPECT_TRUE(GoShown());
    EXPECT_TRUE(WorldPopupShown());
}

TEST_F(HomeScreenMenuTest, ARestartedFirstLevelGetsNoPopupAndTheGoButtonAtOnce) {
    SetLevel(WorldSize);
    // The same level as in the test before, so the missing popup can only be due to this flag.
    Flow().restarted = true;
    home->Show();
    EXPECT_FALSE(WorldPopupShown());
    EXPECT_FALSE(StylePopupShown());
    EXPECT_TRUE(GoShown());
    EXPECT_EQ(home->worldNumber->GetText(), "WORLD 2");
}

struct WorldCase {
    int savedIndex;
    const char* number;
    const char* name;
    // True when the index falls on the first level of a world, so the popup is expected.
    bool newWorld;
    friend void PrintTo(const WorldCase& c, std::ostream* out) {
        *out << "saved " << c.savedIndex << ": " << c.number;
    }
};

class HomeScreenWorldTest : public HomeScreenMenuTest,
                            public ::testing::WithParamInterface<WorldCase> {};

TEST_P(HomeScreenWorldTest, NumberNameAndPopupFollowTheLoopedIndex) {
    const WorldCase c = GetParam();
    SetLevel(c.savedIndex);
    home->Show();
    EXPECT_EQ(home->worldNumber->GetText(), c.number);
    EXPECT_EQ(home->worldName->GetText(), c.name);
    EXPECT_EQ(WorldPopupShown(), c.newWorld);
    // Read straight after Show, before a frame passes: the go button is either there at once or
    // held back by the popup, so the two values are opposites.
    EXPECT_EQ(GoShown(), !c.newWorld);
}

// Three worlds of ten end at index 29. The later cases fit 10 + (index - 30) % 20, which repeats
// the second and third worlds: 45 gives 10 + 15 = 25, the third world at position 5, so no popup.
// 30 and 40 land on 10 and 20, which are first levels, so the popup appears again.
INSTANTIATE_TEST_SUITE_P(Indices, HomeScreenWorldTest,
                         ::testing::Values(WorldCase{0, "WORLD 1", "Dojo", true},
                                           WorldCase{4, "WORLD 1", "Dojo", false},
                                           WorldCase{20, "WORLD 3", "Temple", true},
                                           WorldCase{29, "WORLD 3", "Temple", false},
                                           // Past the last level: 30 → 10, 40 → 20, 45 → 25.
                                           WorldCase{30, "WORLD 2", "Harbor", true},
                                           WorldCase{40, "WORLD 3", "Temple", true},
                                           WorldCase{45, "WORLD 3", "Temple", false}));

TEST_F(HomeScreenMenuTest, TheBarShowsTheLevelToPlayAsActive) {
    // 13 % 10 = 3: three levels of the second world are completed and the fourth is active.
    SetLevel(13);
    home->Show();
    EXPECT_EQ(Completions(*home->bar), Expected(3, 1));
}

TEST_F(HomeScreenMenuTest, TheNewStylePopupRollsAndTheRollsEndLeadsToTheGoButton) {
    // 14 is not the first level of a world, so no world popup competes with the style popup.
    SetLevel(14);
    home->showNewStyle = true;
    home->Show();
    EXPECT_TRUE(StylePopupShown());
    EXPECT_FALSE(WorldPopupShown());
    EXPECT_FALSE(GoShown());
    EXPECT_FALSE(home->showNewStyle);
    // Ends the roll directly instead of waiting for it. The screen must react by closing the popup
    // and offering the go button.
    home->bonusGenerator->QuitCasino();
    EXPECT_FALSE(StylePopupShown());
    EXPECT_TRUE(GoShown());
}

TEST_F(HomeScreenMenuTest, ANewWorldComesBeforeANewStyle) {
    SetLevel(0);
    home->showNewStyle = true;
    home->Show();
    EXPECT_TRUE(WorldPopupShown());
    EXPECT_FALSE(StylePopupShown());
    // The flag is left set, so the style popup is still pending for a later show; it is cleared
    // when the style popup itself is shown.
    EXPECT_TRUE(home->showNewStyle);
}

TEST_F(HomeScreenMenuTest, PreparingTheStylePopupFillsTheSlotsAndUpperCasesTheName) {
    home->Show();
    // 20 frames are 2.5 s, longer than the 2 s a world popup holds back the go button, so the
    // routine started by Show is past that wait before the popup is filled by hand.
    Frames(20);
    // Switched on first, so that finding it off below proves that the preparation hides it.
    home->claimButton->SetActive(true);
    auto& config = app.Assets().Emplace<Game::LevelConfig>("Tiger");
    config.styleName = "Tiger Claw";
    for (const char* name : {"Swipe", "Pounce", "Roar"}) {
        auto& attack = app.Assets().Emplace<Game::Attack>(name);
        attack.AttackName = name;
        // The config keeps plain pointers, so the attacks are placed in the application's
        // registry, where they outlive this loop.
        config.playerAttacks.push_back(&attack);
    }
    home->PreparePopupStyle(config);  // three attacks, two slots: the third is left out
    EXPECT_FALSE(home->claimButton->ActiveSelf());
    EXPECT_EQ(home->StyleName->GetText(), "TIGER CLAW");
    EXPECT_EQ(home->items[0]->attackName->GetText(), "Swipe");
    EXPECT_EQ(home->items[1]->attackName->GetText(), "Pounce");
}

TEST_F(HomeScreenMenuTest, AFadingShowStillRunsThePopupOnceTheScreenIsActive) {
    auto& fade = app.Assets().Emplace<ZandorTools::Menus::Fade>();
    SetLevel(WorldSize);
    // With a fade, the show hook runs while the object is still inactive. The popup must survive
    // that order, and the go button must still follow: 17 frames are 2.125 s.
    home->Show({}, false, &fade);
    EXPECT_TRUE(WorldPopupShown());
    Frames(17);
    EXPECT_TRUE(GoShown());
}

TEST_F(HomeScreenMenuTest, WithoutAWorldSequenceTheScreenStillOffersTheGoButton) {
    // With no sequence there is no world to announce. The go button must appear anyway, or the
    // player would have no way on from this screen.
    levels.LevelSequence(nullptr);
    home->Show();
    EXPECT_TRUE(GoShown());
    EXPECT_FALSE(WorldPopupShown());
}

// The go button under a menu manager: the start menu follows.
TEST_F(HomeScreenMenuTest, TheGoButtonShowsTheStartMenuAndHidesTheWorldScreen) {
    Engine::SceneObject& managerObject = Engine::SceneObject::Create("MenuRoot", &Root());
    // Inactive until the menu list is in place, so the manager finds its screens when it wakes.
    managerObject.SetActive(false);
    managerObject.AddComponent<Engine::RectTransform>();
    // The world screen was built under the canvas root and is moved below the manager, next to the
    // start menu.
    home->Owner().GetTransform().SetParent(&managerObject.GetTransform());
    Engine::RectTransform& startRect =
        Engine::UiFactory::CreateRect("StartMenu", managerObject.GetTransform());
    Menus::StartMenu& start = startRect.Owner().AddComponent<Menus::StartMenu>();
    auto screens = std::make_unique<Menus::MenuList>();
    screens->homeScreenMenu = home;
    screens->startMenu = start;
    ZandorTools::Menus::MenuManager& manager =
        managerObject.AddComponent<ZandorTools::Menus::MenuManager>();
    // Ownership of the list passes to the manager, so screens is empty from here on.
    manager.menuList = std::move(screens);
    managerObject.SetActive(true);
    Frames(1);
    // Index 4 lies inside a world, so no popup delays the go button and it can be pressed at once.
    SetLevel(4);
    home->ShowImmediately();
    ASSERT_TRUE(GoShown());
    home->goButton->OnClick().Invoke();
    // Gives the change of screens a few frames to finish before the states are compared.
    Frames(4);
    EXPECT_EQ(start.State(), ZandorTools::Menus::Menu::States::Shown);
    EXPECT_EQ(home->State(), ZandorTools::Menus::Menu::States::Hidden);
}

}  // namespace
