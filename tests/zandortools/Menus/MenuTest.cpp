/*
 * Checks how a menu moves between its states, in which order its hooks, events and callbacks run,
 * and how long the manager keeps input blocked. A show or hide without a transition finishes
 * inside the call, while one with a fade runs as a routine over the next frames. The tests
 * therefore step frames and compare the state, the shared log and the block count at chosen
 * moments. Menus are mostly added before the manager, which brings them to their start state when
 * it is created. Several tests clear the log after start-up, because showing a menu there writes
 * entries too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/zandortools/Menus/MenusTestSupport.h"
#include "zandortools/Menus/Fade.h"
#include "zandortools/Menus/Wait.h"

namespace {

using namespace MenusTesting;
using ZandorTools::Menus::Fade;
using ZandorTools::Menus::Wait;
using Strings = std::vector<std::string>;

// The two fades are created with the fixture but play no part until UseDefaultFades hands them to
// the manager. Until then a show or hide with no other transition is immediate, which lets one
// fixture serve both kinds of test.
class MenuTest : public MenusTest {
protected:
    // A fade of 0.25 s (4 frames) as the manager's default show and hide.
    void UseDefaultFades() {
        fadeIn._duration = 0.25f;
        // A fade runs from 0 to 1 by default, so the hide needs its ends swapped. Its duration is
        // already 0.25 s by default.
        fadeOut._fromAlpha = 1.0f;
        fadeOut._toAlpha = 0.0f;
        manager().transitionIn = &fadeIn;
        manager().transitionOut = &fadeOut;
    }
    // Dereferences the instance without a check, so it may be called only after CreateManager, and
    // the same holds for UseDefaultFades.
    MenuManager& manager() { return *MenuManager::Instance(); }

    Fade& fadeIn = Asset<Fade>("FadeIn");
    Fade& fadeOut = Asset<Fade>("FadeOut");
};

TEST_F(MenuTest, StartUpHidesMenusWithoutShowAtInitSilentlyAndShowsTheOthersOnce) {
    RecordingMenu& hidden = AddMenu("Hidden");
    RecordingMenu& shown = AddMenu("Shown", [](RecordingMenu& m) { m.showAtInit = true; });
    // Before a manager exists a menu is in neither group: NotInit counts as neither shown nor
    // hidden, so both "almost" queries answer false.
    EXPECT_EQ(hidden.State(), States::NotInit);
    EXPECT_FALSE(hidden.IsDisplayed());
    EXPECT_FALSE(hidden.IsShownOrAlmost());
    EXPECT_FALSE(hidden.IsHiddenOrAlmost());

    CreateManager();

    EXPECT_EQ(hidden.State(), States::Hidden);
    EXPECT_FALSE(hidden.Owner().ActiveSelf());
    EXPECT_EQ(shown.State(), States::Shown);
    EXPECT_TRUE(shown.Owner().ActiveSelf());
    // Only the shown one ran hooks, each once, in the immediate order.
    EXPECT_EQ(log, (Strings{"OnShowStart", "OnShowStartEvent", "OnShowEnd", "OnShowEndEvent"}));
    EXPECT_EQ(manager().BlockCount(), 0);
}

TEST_F(MenuTest, ShowOnAShownMenuCallsBackAtOnceWithoutHooks) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();
    // Start-up has already shown the menu and logged its hooks. Without this the expected log
    // would have to hold them as well.
    log.clear();

    menu.Show(Logged("callback"));

    EXPECT_EQ(log, Strings{"callback"});
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_FALSE(manager().IsBlocked());
}

// The second call finds the menu in the Show state and changes nothing: the first transition goes
// on, its start hooks are not repeated, and "second" never reaches the log.
TEST_F(MenuTest, ShowOnAShowingMenuDropsTheSecondCallback) {
    RecordingMenu& menu = AddMenu("Menu");
    CreateManager();
    UseDefaultFades();

    menu.Show(Logged("first"));
    menu.Show(Logged("second"));
    // Four frames of 1/16 s make up exactly the 0.25 s of the fade.
    Frames(4);

    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_EQ(log,
              (Strings{"OnShowStart", "OnShowStartEvent", "first", "OnShowEnd", "OnShowEndEvent"}));
}

// The menu is Hidden from start-up, so the request is already met: the callback runs inside the
// call although a default fade is set.
TEST_F(MenuTest, HideOnAHiddenMenuCallsBackAtOnceWithoutHooks) {
    RecordingMenu& menu = AddMenu("Menu");
    CreateManager();
    UseDefaultFades();

    menu.Hide(Logged("callback"));

    EXPECT_EQ(log, Strings{"callback"});
    EXPECT_EQ(menu.State(), States::Hidden);
}

TEST_F(MenuTest, HideOnAHidingMenuDropsTheSecondCallback) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();
    log.clear();

    menu.Hide(Logged("first"));
    menu.Hide(Logged("second"));
    Frames(4);

    EXPECT_EQ(menu.State(), States::Hidden);
    // On a hide the callback comes after the end hooks, whereas on a show it comes before them.
    EXPECT_EQ(log,
              (Strings{"OnHideStart", "OnHideStartEvent", "OnHideEnd", "OnHideEndEvent", "first"}));
}

TEST_F(MenuTest, WithoutAnyTransitionShowAndHideRunTheImmediateSequenceAndNeverBlock) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.recordContext = true; });
    CreateManager();

    menu.Show(Logged("shown"));
    EXPECT_EQ(menu.State(), States::Shown);
    // An immediate show activates the object before the start hooks, unlike an animated one.
    // RecordingMenu would add "(blocked)" if input were blocked, so these entries also show that
    // no hook ran under a block.
    EXPECT_EQ(log, (Strings{"OnShowStart (active)", "OnShowStartEvent (active)", "shown",
                            "OnShowEnd (active)", "OnShowEndEvent (active)"}));
    log.clear();

    menu.Hide(Logged("hidden"));
    EXPECT_EQ(menu.State(), States::Hidden);
    // An immediate hide has already deactivated the object when the start hooks run, so code in
    // OnHideStart cannot count on an active object.
    EXPECT_EQ(log, (Strings{"OnHideStart (inactive)", "OnHideStartEvent (inactive)",
                            "OnHideEnd (inactive)", "OnHideEndEvent (inactive)", "hidden"}));
    EXPECT_EQ(manager().BlockCount(), 0);
    EXPECT_FALSE(manager().Blocker()->ActiveSelf());
}

TEST_F(MenuTest, AnimatedShowActivatesAfterTheStartHooksAndCallsBackBeforeTheEndHooks) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.recordContext = true; });
    CreateManager();
    UseDefaultFades();

    menu.Show([this] {
        // Records whether the block is still held when the callback runs. The plain "callback"
        // entry expected below means that it has been released by then, so a callback may rely on
        // input being open.
        log.push_back(std::string("callback") + (manager().IsBlocked() ? " (blocked)" : ""));
    });
    EXPECT_EQ(menu.State(), States::Show);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_TRUE(manager().IsBlocked());
    EXPECT_TRUE(manager().Blocker()->ActiveSelf());
    // The start hooks saw an inactive object and no block, yet both have changed once Show
    // returns. The object is thus activated, and the block taken, after these hooks.
    EXPECT_EQ(log, (Strings{"OnShowStart (inactive)", "OnShowStartEvent (inactive)"}));

    // Three frames are 0.1875 s, still short of 0.25 s. The fourth reaches the end exactly,
    // because multiples of 1/16 add up without rounding.
    Frames(3);
    EXPECT_EQ(menu.State(), States::Show);
    Frames(1);

    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_EQ(log, (Strings{"OnShowStart (inactive)", "OnShowStartEvent (inactive)", "callback",
                            "OnShowEnd (active)", "OnShowEndEvent (active)"}));
    EXPECT_FALSE(manager().IsBlocked());
    EXPECT_FALSE(manager().Blocker()->ActiveSelf());
}

TEST_F(MenuTest, AnimatedHideDeactivatesAtItsEndAndCallsBackLast) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) {
        m.showAtInit = true;
        m.recordContext = true;
    });
    CreateManager();
    UseDefaultFades();
    log.clear();

    menu.Hide(Logged("callback"));
    EXPECT_EQ(menu.State(), States::Hide);
    // The object has to stay active while it fades out. It goes inactive just before the end
    // hooks, which is why these log "(inactive)" below.
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_EQ(log, (Strings{"OnHideStart (active)", "OnHideStartEvent (active)"}));

    Frames(4);

    EXPECT_EQ(menu.State(), States::Hidden);
    EXPECT_FALSE(menu.Owner().ActiveSelf());
    EXPECT_EQ(log, (Strings{"OnHideStart (active)", "OnHideStartEvent (active)",
                            "OnHideEnd (inactive)", "OnHideEndEvent (inactive)", "callback"}));
    EXPECT_FALSE(manager().IsBlocked());
}

// Unlike Show and Hide, the immediate operations do not look at the present state. Showing a shown
// menu and hiding a hidden one both run all hooks again, so a caller who wants them once has to
// check the state first.
TEST_F(MenuTest, ImmediateOperationsRunTheirWholeSequenceWhateverTheState) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    log.clear();

    menu.ShowImmediately(Logged("callback"));
    EXPECT_EQ(log, (Strings{"OnShowStart", "OnShowStartEvent", "callback", "OnShowEnd",
                            "OnShowEndEvent"}));
    log.clear();
    menu.HideImmediately(Logged("callback"));
    // The menu is already Hidden here, yet the four hook entries appear a second time. No callback
    // is passed, so the log ends without one.
    menu.HideImmediately();
    EXPECT_EQ(log,
              (Strings{"OnHideStart", "OnHideStartEvent", "OnHideEnd", "OnHideEndEvent", "callback",
                       "OnHideStart", "OnHideStartEvent", "OnHideEnd", "OnHideEndEvent"}));
    EXPECT_EQ(menu.State(), States::Hidden);
    EXPECT_FALSE(menu.Owner().ActiveSelf());
}

// Which transition plays: the argument, else the menu's own, else the manager's default.
struct ChoiceCase {
    const char* label;
    bool argument;
    bool own;
    bool managerDefault;
    const char* expected;  // nullptr: immediate
    // googletest finds this function by argument-dependent lookup and prints the label in place of
    // the raw bytes of the struct.
    friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.label; }
};

class TransitionChoiceTest : public MenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TransitionChoiceTest, ShowAndHidePickTheFirstTransitionThatIsSet) {
    const ChoiceCase& c = GetParam();
    Strings played;
    RecordingTransition& argument = Asset<RecordingTransition>("argument", &played);
    RecordingTransition& own = Asset<RecordingTransition>("own", &played);
    RecordingTransition& fallback = Asset<RecordingTransition>("default", &played);
    // The menu's own transitions are set while it is being added, and the same asset serves both
    // directions, so one name in the log covers the show and the hide.
    RecordingMenu& menu = AddMenu("Menu", [&](RecordingMenu& m) {
        m.transitionIn = c.own ? &own : nullptr;
        m.transitionOut = c.own ? &own : nullptr;
    });
    CreateManager([&](MenuManager& m) {
        m.transitionIn = c.managerDefault ? &fallback : nullptr;
        m.transitionOut = c.managerDefault ? &fallback : nullptr;
    });
    const Transition* given = c.argument ? &argument : nullptr;

    // RecordingTransition calls back within Play, so the menu is already Shown when Hide follows
    // and no frame has to pass. A null `given` counts as no argument and lets the choice fall
    // through to the next candidate.
    menu.Show({}, false, given);
    menu.Hide({}, given);

    // One entry is expected for the show and one for the hide. The case "own and default" gives
    // "played own" twice, and "none" gives an empty list, because the immediate path plays
    // nothing.
    const Strings expected = c.expected == nullptr ? Strings{}
                                                   : Strings{std::string("played ") + c.expected,
                                                             std::string("played ") + c.expected};
    EXPECT_EQ(played, expected) << c.label;
    EXPECT_EQ(menu.State(), States::Hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, TransitionChoiceTest,
    ::testing::Values(ChoiceCase{"all three", true, true, true, "argument"},
                      ChoiceCase{"argument only", true, false, false, "argument"},
                      ChoiceCase{"own and default", false, true, true, "own"},
                      ChoiceCase{"default only", false, false, true, "default"},
                      ChoiceCase{"none", false, false, false, nullptr}));

TEST_F(MenuTest, ShowWhileTheHideRunsStopsTheHideAndDropsItsCallback) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();
    int hidden = 0;
    int shown = 0;

    menu.Hide(Counter(hidden));
    Frames(2);
    // Makes sure that the hide is really half-way, two frames out of four, since otherwise the
    // following Show would not be interrupting anything.
    ASSERT_TRUE(manager().IsPlayingTransition(menu));
    menu.Show(Counter(shown));
    EXPECT_EQ(menu.State(), States::Show);
    EXPECT_EQ(manager().BlockCount(), 1);  // the hide's block went with its routine
    // Ten frames are more than either fade needs. A hide routine that had survived would have
    // finished by now and raised `hidden`.
    Frames(10);

    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
    EXPECT_EQ(manager().BlockCount(), 0);
    EXPECT_FALSE(manager().Blocker()->ActiveSelf());
}

TEST_F(MenuTest, AfterAFadeOutTheInactiveBodyIsBackAtTheFadesStartAlpha) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();

    menu.Hide();
    Frames(2);
    // Two frames are 0.125 s of 0.25 s, so the alpha has gone half the way from 1 to 0.
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 0.5f);
    Frames(2);

    EXPECT_FALSE(menu.Owner().ActiveSelf());
    // The fade ended at 0, but the body is back at the fade's _fromAlpha of 1. A later show that
    // plays no fade thus finds it opaque.
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
}

TEST_F(MenuTest, CloseShownMenusHidesEveryOtherShownMenuFirst) {
    RecordingMenu& first = AddMenu("First", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& second = AddMenu("Second", [](RecordingMenu& m) { m.showAtInit = true; });
    RecordingMenu& third = AddMenu("Third");
    CreateManager();

    // `true` asks for the other shown menus to be closed. No default transition is set yet, so
    // both are Hidden before the call returns.
    third.ShowImmediately({}, true);
    EXPECT_EQ(first.State(), States::Hidden);
    EXPECT_EQ(second.State(), States::Hidden);
    EXPECT_EQ(third.State(), States::Shown);

    UseDefaultFades();
    first.Show({}, true);
    // With fades set, closing is animated too. The old menu fades out while the new one fades in,
    // and both end on the same fourth frame.
    EXPECT_EQ(third.State(), States::Hide);
    EXPECT_EQ(first.State(), States::Show);
    Frames(4);
    EXPECT_EQ(third.State(), States::Hidden);
    EXPECT_EQ(first.State(), States::Shown);
    EXPECT_EQ(manager().BlockCount(), 0);
}

TEST_F(MenuTest, InvisibleModeOfAMenuDrivesOnlyItsOverrideAlphaGroup) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    // This group sits on the menu's own object, apart from the one on its body, so the two alphas
    // can be checked independently.
    Engine::AlphaGroup& group = menu.Owner().AddComponent<Engine::AlphaGroup>();
    menu.overrideCanvasGroup = group;
    CreateManager();

    menu.InvisibleMode(true);
    EXPECT_TRUE(menu.InvisibleMode());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    // Invisible mode changes the look and not the state: the menu still counts as shown and its
    // object stays active.
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    menu.InvisibleMode(false);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    // Without an override group only the flag changes.
    RecordingMenu& plain = AddMenu("Plain");
    plain.InvisibleMode(true);
    EXPECT_TRUE(plain.InvisibleMode());
    EXPECT_FLOAT_EQ(AlphaOf(plain).Alpha(), 1.0f);
}

// No manager is created, as the link between a menu and its MenuVisibility needs only the
// components on the object.
TEST_F(MenuTest, MenuVisibilityIsFoundOnceAndAMenuWithoutOneIsNotInTheList) {
    RecordingMenu& listed = AddMenu("Listed");
    auto& visibility = listed.Owner().AddComponent<ZandorTools::Menus::MenuVisibility>();
    visibility.InInvisibleList(true);
    RecordingMenu& unlisted = AddMenu("Unlisted");

    EXPECT_EQ(listed.GetMenuVisibility(), &visibility);
    EXPECT_EQ(visibility.Menu(), &listed);
    EXPECT_TRUE(listed.InInvisibleList());
    EXPECT_EQ(unlisted.GetMenuVisibility(), nullptr);
    EXPECT_FALSE(unlisted.InInvisibleList());
}

TEST_F(MenuTest, ImmediateShowStopsARunningShowWhoseEndStepsThenNeverRun) {
    RecordingMenu& menu = AddMenu("Menu");
    CreateManager();
    UseDefaultFades();
    int animated = 0;

    menu.Show(Counter(animated));
    Frames(1);
    // Drops the start entries of the animated show, so that whatever follows comes from the
    // immediate one.
    log.clear();
    menu.ShowImmediately();
    EXPECT_EQ(manager().BlockCount(), 0);
    EXPECT_FALSE(manager().IsPlayingTransition(menu));
    // Twice the length of the fade. A routine still alive would have raised `animated` and logged
    // its end hooks a second time.
    Frames(8);

    EXPECT_EQ(animated, 0);
    EXPECT_EQ(log, (Strings{"OnShowStart", "OnShowStartEvent", "OnShowEnd", "OnShowEndEvent"}));
    EXPECT_EQ(menu.State(), States::Shown);
}

TEST_F(MenuTest, ImmediateHideStopsARunningHideAndReleasesItsBlock) {
    RecordingMenu& menu = AddMenu("Menu", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();
    int animated = 0;

    menu.Hide(Counter(animated));
    Frames(1);
    // The block has to be held at this point, or its release below would prove nothing.
    ASSERT_TRUE(manager().IsBlocked());
    menu.HideImmediately();
    EXPECT_FALSE(manager().IsBlocked());
    EXPECT_FALSE(manager().Blocker()->ActiveSelf());
    Frames(8);

    EXPECT_EQ(animated, 0);
    EXPECT_EQ(menu.State(), States::Hidden);
    EXPECT_FALSE(menu.Owner().ActiveSelf());
}

TEST_F(MenuTest, AMenuDestroyedDuringItsTransitionReleasesTheBlock) {
    RecordingMenu& menu = AddMenu("Menu");
    CreateManager();
    UseDefaultFades();
    int shown = 0;

    menu.Show(Counter(shown));
    Frames(1);
    ASSERT_TRUE(manager().IsBlocked());
    // From here on `menu` must not be used. The checks go through the manager and the counter
    // instead.
    Engine::Destroy(menu.Owner());
    Frames(8);

    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(manager().IsBlocked());
    EXPECT_TRUE(manager().ShownOrAlmostMenus().empty());
    EXPECT_EQ(manager().MenusAsList().size(), 1U);  // an empty entry, skipped by every lookup
}

TEST_F(MenuTest, TearingDownWhileTransitionsRunIsClean) {
    RecordingMenu& showing = AddMenu("Showing");
    RecordingMenu& hiding = AddMenu("Hiding", [](RecordingMenu& m) { m.showAtInit = true; });
    CreateManager();
    UseDefaultFades();
    int calls = 0;
    showing.Show(Counter(calls));
    hiding.Hide(Counter(calls));
    Frames(1);
    // Each running transition holds a block of its own, so input opens again only when the last
    // one lets go.
    EXPECT_EQ(manager().BlockCount(), 2);
    // `calls` is a local that is gone before the fixture is torn down, so a callback fired during
    // the teardown would write to a dead variable.
    EXPECT_EQ(calls, 0);
    // The application goes with both routines running: nothing may call back into the dead.
}

TEST_F(MenuTest, ShowWithoutAManagerStillRunsTheImmediateSequence) {
    RecordingMenu& menu = AddMenu("Menu");
    menu.Show(Logged("callback"));
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_EQ(log, (Strings{"OnShowStart", "OnShowStartEvent", "callback", "OnShowEnd",
                            "OnShowEndEvent"}));
    EXPECT_EQ(MenuManager::Instance(), nullptr);
}

TEST_F(MenuTest, ATransitionWithoutAManagerIsLoggedAndStillReachesItsEnd) {
    RecordingMenu& menu = AddMenu("Menu");
    int shown = 0;
    // Has to exist before Show, so that it catches the error logged during the transition.
    Engine::LogCapture capture;

    // With no manager there is no default to fall back on, so the fade is passed as the argument.
    // The show still takes its four frames.
    menu.Show(Counter(shown), false, &fadeIn);
    Frames(4);

    EXPECT_EQ(capture.Messages(Engine::LogLevel::Error),
              Strings{"Transition of menu Menu played without a MenuManager!"});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_FLOAT_EQ(AlphaOf(menu).Alpha(), 1.0f);
}

TEST_F(MenuTest, AWaitTransitionAlsoShowsAndHides) {
    RecordingMenu& menu = AddMenu("Menu");
    CreateManager();
    Wait& wait = Asset<Wait>("Wait");
    int shown = 0;

    // Wait has a default duration of 0.25 s and leaves the body alone. It ends on the fourth frame
    // like the fades, and the same asset serves the hide below.
    menu.Show(Counter(shown), false, &wait);
    Frames(3);
    EXPECT_EQ(shown, 0);
    Frames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu.State(), States::Shown);

    int hidden = 0;
    menu.Hide(Counter(hidden), &wait);
    Frames(3);
    EXPECT_EQ(menu.State(), States::Hide);
    Frames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(menu.State(), States::Hidden);
}

}  // namespace
