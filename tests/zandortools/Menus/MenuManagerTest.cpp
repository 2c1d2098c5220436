/*
 * Checks the manager that registers the menus beneath its object, looks them up, hides them as a
 * group and blocks touches while transitions run. Tests add and set up menus first and then create
 * the manager, because creation registers and initialises what it finds. The state most tests turn
 * on is the block count: a running transition holds one block and gives it back when it ends or is
 * stopped, and the blocker object is active while the count is above zero. Fades advance with
 * hand-stepped frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "tests/zandortools/Menus/MenusTestSupport.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/MenuListBase.h"
#include "zandortools/Menus/MenuVisibility.h"

namespace {

using namespace MenusTesting;
using ZandorTools::Menus::Fade;
using ZandorTools::Menus::MenuVisibility;
using Strings = std::vector<std::string>;

class MenuManagerTest : public MenusTest {
protected:
    // Each call gives a separate asset although the name is the same; tests that use several
    // durations at once depend on this. The frame counts fit steps of 1/16 second: 0.25 s takes
    // four frames and 0.5 s takes eight.
    Fade& Fading(float seconds) {
        Fade& fade = Asset<Fade>("Fade");
        fade._duration = seconds;
        return fade;
    }
};

TEST_F(MenuManagerTest, RegistersEveryMenuBeneathItInHierarchyOrderInactiveOnesIncluded) {
    RecordingMenu& first = AddMenu("First");
    RecordingMenu& second = AddMenu("Second");
    // Done before the manager exists, so registration has to find a menu that is already inactive.
    second.Owner().SetActive(false);
    // A menu nested in another one's content counts too, after its parent.
    Engine::SceneObject& nested = Engine::SceneObject::Create("Nested", &first.GetTransform());
    nested.AddComponent<Engine::RectTransform>();
    RecordingMenu& inner = nested.AddComponent<RecordingMenu>(&log);

    MenuManager& manager = CreateManager();

    ASSERT_EQ(manager.MenusAsList().size(), 3U);
    // The order is depth first: the nested menu was created last but comes before Second, since
    // its parent does.
    EXPECT_EQ(manager.MenusAsList()[0].Get(), &first);
    EXPECT_EQ(manager.MenusAsList()[1].Get(), &inner);
    EXPECT_EQ(manager.MenusAsList()[2].Get(), &second);
    EXPECT_EQ(manager.Menus().size(), 3U);
    EXPECT_EQ(manager.GetMenu("Second"), &second);
    EXPECT_EQ(second.State(), States::Hidden);
    EXPECT_EQ(MenuManager::Instance(), &manager);
}

TEST_F(MenuManagerTest, RegistrationPutsTheMenuRootAtTheOriginOfItsAnchors) {
    RecordingMenu& menu = AddMenu("Menu");
    // The offset must be set before CreateManager, because registration is what resets it.
    menu.Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition({120.0f, -40.0f});
    CreateManager();
    const glm::vec2 position =
        menu.Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition();
    EXPECT_FLOAT_EQ(position.x, 0.0f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
}

TEST_F(MenuManagerTest, GetMenuOfAnUnknownNameLogsTheExactErrorAndReturnsNull) {
    AddMenu("Home");
    MenuManager& manager = CreateManager();
    // Capturing begins after the set-up, so that the lookup's error is the only entry.
    Engine::LogCapture capture;

    EXPECT_EQ(manager.GetMenu("Shop"), nullptr);

    ASSERT_EQ(capture.Entries().size(), 1U);
    EXPECT_EQ(capture.Entries()[0],
              (Engine::LogEntry{Engine::LogLevel::Error, "Unable to find menu Shop!"}));
    // Emptied so that the successful lookup can be shown to log nothing.
    capture.Clear();
    EXPECT_NE(manager.GetMenu("Home"), nullptr);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(MenuManagerTest, GetMenuByTypeReturnsTheFirstRegisteredOfThatType) {
    // A menu of another type goes first, so the lookup by type has to pass over it.
    AddMenu("Plain");
    OtherMenu& firstOther = AddMenu<OtherMenu>("FirstOther");
    AddMenu<OtherMenu>("SecondOther");
    MenuManager& manager = CreateManager();

    EXPECT_EQ(manager.GetMenu<OtherMenu>(), &firstOther);
    // A base class matches every menu: the first one.
    EXPECT_EQ(manager.GetMenu<RecordingMenu>(), manager.GetMenu("Plain"));
    EXPECT_EQ(manager.GetMenu<ZandorTools::Menus::Menu>(), manager.GetMenu("Plain"));
}

TEST_F(MenuManagerTest, GetMenuByTypeWithNoSuchMenuIsNull) {
    AddMenu("Plain");
    MenuManager& manager = CreateManager();
    EXPECT_EQ(manager.GetMenu<OtherMenu>(), nullptr);
}

TEST_F(MenuManagerTest, ASecondMenuWithATakenNameIsRefusedWithAnError) {
    RecordingMenu& first = AddMenu("Same");
    RecordingMenu& second = AddMenu("Same");
    Engine::LogCapture capture;

    // The clash arises during registration, where the menu earlier in the hierarchy keeps the
    // name.
    MenuManager& manager = CreateManager();

    EXPECT_EQ(manager.MenusAsList().size(), 1U);
    EXPECT_EQ(manager.GetMenu("Same"), &first);
    EXPECT_EQ(second.State(), States::NotInit);  // never initialised
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1U);
    // Registering the registered menu again changes nothing.
    manager.AddMenu(first);
    EXPECT_EQ(manager.MenusAsList().size(), 1U);
}

TEST_F(MenuManagerTest, RemoveMenuForgetsItButLeavesItsState) {
    // The function passed in sets up the menu before the manager initialises it, which is when
    // showAtInit takes effect.
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    MenuManager& manager = CreateManager();
    manager.RemoveMenu(menu);

    Engine::LogCapture capture;
    EXPECT_EQ(manager.GetMenu("Menu"), nullptr);
    EXPECT_TRUE(manager.MenusAsList().empty());
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    // No longer among the menus the manager hides.
    manager.HideAllMenusImmediately();
    EXPECT_EQ(menu.State(), States::Shown);
}

TEST_F(MenuManagerTest, StateListsFollowRegistrationOrder) {
    RecordingMenu& a = AddMenu("A", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& b = AddMenu("B");
    RecordingMenu& c = AddMenu("C", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& d = AddMenu("D", [](RecordingMenu& m) { m.showAtInit = true; });
    MenuManager& manager = CreateManager();
    // These menus have no transitions of their own, so the manager's are used. Without a duration
    // the states halfway would be over before they could be checked.
    manager.transitionIn = &Fading(0.25f);
    manager.transitionOut = &Fading(0.25f);

    c.Hide();  // Hide
    b.Show();  // Show
    using List = std::vector<ZandorTools::Menus::Menu*>;
    // C is still on screen while it fades out, so it counts as displayed and as almost hidden at
    // once. B counts as shown as soon as its fade begins. The lists keep registration order
    // although C was changed before B.
    EXPECT_EQ(manager.DisplayedMenus(), (List{&a, &b, &c, &d}));
    EXPECT_EQ(manager.ShownOrAlmostMenus(), (List{&a, &b, &d}));
    EXPECT_EQ(manager.HiddenOrAlmostMenus(), (List{&c}));
    // Four frames end both fades of 0.25 s, and C leaves the displayed list.
    Frames(4);
    EXPECT_EQ(manager.DisplayedMenus(), (List{&a, &b, &d}));
    EXPECT_EQ(manager.HiddenOrAlmostMenus(), (List{&c}));
}

TEST_F(MenuManagerTest, HideAllMenusCallsBackOnceAfterTheLastHasHidden) {
    RecordingMenu& quick = AddMenu("Quick", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& medium = AddMenu("Medium", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& slow = AddMenu("Slow", [](RecordingMenu& m) { m.showAtInit = true; });
    AddMenu("Hidden");
    MenuManager& manager = CreateManager();
    // Three different lengths, so that the menus finish one after another and a callback tied to
    // the first or second would show up early.
    quick.transitionOut = &Fading(0.125f);
    medium.transitionOut = &Fading(0.25f);
    slow.transitionOut = &Fading(0.5f);
    int done = 0;

    manager.HideAllMenus(Counter(done));
    // One block for each menu being hidden; the menu that was hidden already adds none.
    EXPECT_EQ(manager.BlockCount(), 3);
    Frames(4);
    EXPECT_EQ(quick.State(), States::Hidden);
    EXPECT_EQ(medium.State(), States::Hidden);
    EXPECT_EQ(done, 0);
    // Seven frames in all, one short of the eight that 0.5 s takes.
    Frames(3);
    EXPECT_EQ(slow.State(), States::Hide);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(slow.State(), States::Hidden);
    EXPECT_EQ(done, 1);
    // Further frames make sure the callback is not repeated.
    Frames(8);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager.BlockCount(), 0);
}

TEST_F(MenuManagerTest, HideAllMenusWithNothingShownCallsBackAtOnce) {
    AddMenu("Hidden");
    MenuManager& manager = CreateManager();
    int done = 0;
    manager.HideAllMenus(Counter(done));
    // No frame has run: with no menu to wait for, the callback has to come from the call itself,
    // or it would never come.
    EXPECT_EQ(done, 1);
}

TEST_F(MenuManagerTest, HideAllMenusImmediatelyHidesShownAndShowingMenus) {
    RecordingMenu& shown = AddMenu("Shown", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& showing = AddMenu("Showing");
    MenuManager& manager = CreateManager();
    manager.transitionIn = &Fading(0.25f);
    // Starts a fade and leaves it halfway, so the immediate hide also has to stop it and release
    // its block.
    showing.Show();

    manager.HideAllMenusImmediately();

    EXPECT_EQ(shown.State(), States::Hidden);
    EXPECT_EQ(showing.State(), States::Hidden);
    EXPECT_EQ(manager.BlockCount(), 0);
}

TEST_F(MenuManagerTest, TheBlockerIsATransparentTopMostCanvasThatCatchesEveryTouch) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    Engine::Image& button = Engine::UiFactory::CreateImage("Button", RectOf(menu).GetTransform());
    // The button fills the menu, so it takes every touch until the blocker covers it.
    Engine::UiFactory::Stretch(*button.GetRectTransform());
    MenuManager& manager = CreateManager();

    Engine::SceneObject* blocker = manager.Blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Name(), "Blocker");
    EXPECT_EQ(blocker->GetTransform().Parent(), &root.GetTransform());
    EXPECT_FALSE(blocker->ActiveSelf());
    const Engine::Canvas* canvas = blocker->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The fixed sorting order is what puts the blocker above the menus.
    EXPECT_EQ(canvas->SortingOrder(), MenuManager::BlockerSortingOrder);
    EXPECT_EQ(canvas->RenderMode(), Engine::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_NE(blocker->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    const Engine::Image* image = blocker->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // Fully transparent, yet still a raycast target: it must catch touches without being seen.
    EXPECT_EQ(image->Color(), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(image->RaycastTarget());

    Frames(1);
    // Two opposite corners and the point midway between them: (1 + 945) / 2 is 473 and (1 + 2047)
    // / 2 is 1024.
    const std::vector<glm::vec2> points{{473.0f, 1024.0f}, {1.0f, 1.0f}, {945.0f, 2047.0f}};
    for (glm::vec2 point : points) {
        EXPECT_EQ(HitName(point), "Button");
    }
    manager.Block();
    Frames(1);
    for (glm::vec2 point : points) {
        EXPECT_EQ(HitName(point), "Blocker");
    }
    manager.Unblock();
    Frames(1);
    EXPECT_EQ(HitName(points[0]), "Button");
}

TEST_F(MenuManagerTest, OverlappingShowsKeepTheBlockerUpUntilBothHaveEnded) {
    RecordingMenu& shortOne = AddMenu("Short");
    RecordingMenu& longOne = AddMenu("Long");
    MenuManager& manager = CreateManager();
    shortOne.transitionIn = &Fading(0.25f);
    longOne.transitionIn = &Fading(0.5f);

    shortOne.Show();
    // The second show starts one frame later, so the two fades overlap without sharing a start or
    // an end.
    Frames(1);
    longOne.Show();
    EXPECT_EQ(manager.BlockCount(), 2);
    // The short fade has now had 1 + 3 = 4 frames and is over; the long one has had three of its
    // eight and still holds its block.
    Frames(3);
    EXPECT_EQ(shortOne.State(), States::Shown);
    EXPECT_EQ(manager.BlockCount(), 1);
    EXPECT_TRUE(manager.IsBlocked());
    // Both spellings of the query must give the same answer.
    EXPECT_TRUE(manager.isBlocked());
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
    // The long fade reaches 3 + 5 = 8 frames, which releases the last block.
    Frames(5);
    EXPECT_EQ(longOne.State(), States::Shown);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
}

TEST_F(MenuManagerTest, ForcedUnblockClearsEveryBlockAtOnce) {
    AddMenu("Menu");
    MenuManager& manager = CreateManager();
    manager.Block();
    manager.Block();
    manager.Block();

    // A plain Unblock takes away one block; with true all three go at once.
    manager.Unblock(true);

    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.IsBlocked());
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
    // The next block starts from zero again.
    manager.Block();
    EXPECT_EQ(manager.BlockCount(), 1);
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
}

TEST_F(MenuManagerTest, AStrayUnblockLeavesTheCountAtZeroAndTheBlockerDown) {
    AddMenu("Menu");
    MenuManager& manager = CreateManager();

    // The count must stop at zero. If it went down to -2, the Block below would only raise it to
    // -1 and the blocker would stay down.
    manager.Unblock();
    manager.Unblock();

    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
    manager.Block();
    EXPECT_TRUE(manager.IsBlocked());
    manager.Unblock();
    EXPECT_FALSE(manager.IsBlocked());
}

TEST_F(MenuManagerTest, AStoppedTransitionReleasesTheBlockItRaised) {
    RecordingMenu& menu = AddMenu("Menu");
    MenuManager& manager = CreateManager();
    Fade& fade = Fading(0.5f);
    menu.transitionIn = &fade;
    menu.transitionOut = &fade;
    int shown = 0;
    int hidden = 0;

    menu.Show(Counter(shown));
    Frames(1);
    ASSERT_EQ(manager.BlockCount(), 1);
    // SetToTo stops the running show without its end steps.
    fade.SetToTo(menu);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
    // The menu is left at the end value of the fade, not at the alpha it had reached.
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);

    // A hide replaced by a show: one block only, released when the show ends.
    menu.ShowImmediately();
    menu.Hide(Counter(hidden));
    // No frame lies between the two calls: the show takes over from the hide at once, whose block
    // is released as the new one is raised.
    menu.Show(Counter(shown));
    EXPECT_EQ(manager.BlockCount(), 1);
    Frames(8);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_EQ(hidden, 0);
    // The first show was stopped and its callback dropped, so the single call comes from the
    // second.
    EXPECT_EQ(shown, 1);
}

TEST_F(MenuManagerTest, TransitionsStoppedByDeactivatingTheManagerReleaseTheirBlocks) {
    RecordingMenu& menu = AddMenu("Menu");
    MenuManager& manager = CreateManager();
    menu.transitionIn = &Fading(0.5f);
    menu.Show();
    Frames(1);
    ASSERT_TRUE(manager.IsBlocked());

    // Deactivating the object ends the routines running on it. No frame follows, so the block has
    // to be released at that moment, or the count would stay raised.
    root.SetActive(false);

    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.IsPlayingTransition(menu));
}

// Routines are kept per menu and not per asset, which is why one fade can serve two menus while a
// second routine for the same menu replaces the first.
TEST_F(MenuManagerTest, PlayTransitionKeepsOneRoutinePerMenu) {
    RecordingMenu& first = AddMenu("First");
    RecordingMenu& second = AddMenu("Second");
    MenuManager& manager = CreateManager();
    Fade& fade = Fading(0.25f);
    int firstDone = 0;
    int secondDone = 0;
    int replacedDone = 0;

    manager.PlayTransition(first, Fade::Fading(AlphaOf(first), 0.25f, 0.0f, 1.0f, std::nullopt,
                                               Counter(replacedDone)));
    // One asset animates two menus at once, each with its own routine; the first replaces the
    // routine started above, whose callback never runs.
    fade.Play(first, Counter(firstDone));
    fade.Play(second, Counter(secondDone));
    EXPECT_TRUE(manager.IsPlayingTransition(first));
    EXPECT_TRUE(manager.IsPlayingTransition(second));
    Frames(4);

    EXPECT_EQ(replacedDone, 0);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(manager.IsPlayingTransition(first));
    // Stopping a routine that has ended is harmless.
    manager.StopTransition(first);
    manager.StopTransition(second);
}

TEST_F(MenuManagerTest, InvisibleModeReachesOnlyTheMenusOfTheInvisibleList) {
    RecordingMenu& listed = AddMenu("Listed", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& unlisted = AddMenu("Unlisted", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& bare = AddMenu("Bare", [](RecordingMenu& m) { m.showAtInit = true; });
    for (RecordingMenu* menu : {&listed, &unlisted, &bare}) {
        menu->overrideCanvasGroup = menu->Owner().AddComponent<Engine::AlphaGroup>();
        // A value that neither mode writes: switching on sets 0 and switching off sets 1, so 0.3
        // shows that a group was not touched.
        menu->overrideCanvasGroup->Alpha(0.3f);
    }
    listed.Owner().AddComponent<MenuVisibility>().InInvisibleList(true);
    unlisted.Owner().AddComponent<MenuVisibility>().InInvisibleList(false);
    MenuManager& manager = CreateManager();

    // Listing takes a MenuVisibility with its flag set. Both the menu with the flag off and the
    // one without the component are left out.
    EXPECT_EQ(manager.InInvisibleModeMenus(), std::vector<ZandorTools::Menus::Menu*>{&listed});
    // Writing the current value writes no alpha anywhere.
    manager.InvisibleMode(false);
    for (RecordingMenu* menu : {&listed, &unlisted, &bare}) {
        EXPECT_FLOAT_EQ(menu->overrideCanvasGroup->Alpha(), 0.3f) << menu->ID();
    }

    manager.InvisibleMode(true);
    EXPECT_TRUE(manager.InvisibleMode());
    EXPECT_FLOAT_EQ(listed.overrideCanvasGroup->Alpha(), 0.0f);
    EXPECT_TRUE(listed.InvisibleMode());
    EXPECT_FLOAT_EQ(unlisted.overrideCanvasGroup->Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(bare.overrideCanvasGroup->Alpha(), 0.3f);
    // Invisible mode changes only the alpha; the menu's state does not move.
    EXPECT_EQ(listed.State(), States::Shown);

    manager.InvisibleMode(false);
    // Leaving the mode writes full alpha and does not bring back the earlier 0.3.
    EXPECT_FLOAT_EQ(listed.overrideCanvasGroup->Alpha(), 1.0f);
}

// The game's record, as the game layer will derive it.
struct GameMenuList : ZandorTools::Menus::MenuListBase {
    Engine::Ref<RecordingMenu> home;
};
// A sibling type that is never stored, used to show that asking for the wrong type gives null and
// not a bad cast.
struct OtherList : ZandorTools::Menus::MenuListBase {};

TEST_F(MenuManagerTest, TheMenuListIsReadBackAsTheGamesType) {
    RecordingMenu& home = AddMenu("Home");
    MenuManager& manager = CreateManager();
    EXPECT_EQ(manager.MenuList(), nullptr);
    EXPECT_EQ(manager.MenuList<GameMenuList>(), nullptr);

    auto list = std::make_unique<GameMenuList>();
    list->home = home;
    // The manager owns the list from here on, and the local pointer is empty.
    manager.menuList = std::move(list);

    ASSERT_NE(manager.MenuList<GameMenuList>(), nullptr);
    EXPECT_EQ(manager.MenuList<GameMenuList>()->home.Get(), &home);
    EXPECT_EQ(manager.MenuList<OtherList>(), nullptr);
    EXPECT_EQ(manager.MenuList(), manager.menuList.get());
}

TEST_F(MenuManagerTest, InstanceNeverCreatesAManager) {
    // Asked twice, so a manager created by the first call would be returned by the second.
    EXPECT_EQ(MenuManager::Instance(), nullptr);
    EXPECT_EQ(MenuManager::Instance(), nullptr);
    EXPECT_EQ(Engine::FindFirstObjectOfType<MenuManager>(true), nullptr);
}

TEST_F(MenuManagerTest, ASecondManagerReplacesTheFirstAndDestroysItsWholeObject) {
    AddMenu("Menu");
    MenuManager& first = CreateManager();
    Engine::Ref<Engine::SceneObject> firstRoot = first.Owner();
    // The second manager gets a canvas of its own, outside the first one's object, so it is not
    // destroyed along with it.
    Engine::SceneObject& other = Engine::UiFactory::CreateCanvas("OtherCanvas").Owner();
    MenuManager& second = other.AddComponent<MenuManager>();

    // The replacement takes effect at once, while the check that the old object is gone waits for
    // a frame.
    EXPECT_EQ(MenuManager::Instance(), &second);
    Frames(1);
    EXPECT_FALSE(firstRoot);
    // Asked again after the old manager is gone, because its destruction must not clear the
    // instance that now belongs to the new one.
    EXPECT_EQ(MenuManager::Instance(), &second);
}

}  // namespace
