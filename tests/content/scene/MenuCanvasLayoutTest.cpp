/*
 * Checks where the menus end up on screen, on phones of several sizes: that buttons can be reached
 * and tapped, that the attack row keeps its four slots, that corner panels cover nothing, and that
 * labels fit their rectangles. A layout test shows a set of screens, runs frames so that positions
 * are up to date, and then compares screen rectangles or asks what lies on top at a point. The
 * label tests force a canvas update instead and measure text against the label's own rectangle,
 * using the shipped content for texts the game writes. One further test counts allocations over a
 * run of fight frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/scene/FightDataLoader.h"
#include "content/scene/FightIcons.h"
#include "content/scene/JsonContentFile.h"
#include "content/scene/menus/ComboTextAnimation.h"
#include "content/scene/menus/MenuTapPoint.h"
#include "engine/anim/Animator.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackButton.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "game/Menus/SettingsMenu.h"
#include "tests/content/scene/MenuCanvasTestFixture.h"
#include "tests/support/allocation/AllocationCounter.h"

// Screen sizes print as "1080x1920" in the test names.
namespace glm {
// Has to be in namespace glm: GoogleTest finds PrintTo through the namespace of the argument's
// type, and elsewhere it would be ignored and the raw bytes printed.
inline void PrintTo(const ivec2& size, std::ostream* out) {
    *out << size.x << "x" << size.y;
}
}  // namespace glm

namespace {

using Content::MenuTapPoint;
using MenuCanvasTesting::MenuCanvasTest;

bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with one
    // ending at x = 10 and the next starting there, 10 < 10 is false.
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

std::string Upper(std::string text) {
    // The parameter is an unsigned char because std::toupper is undefined for negative values,
    // which the bytes of non-ASCII UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The menus on phones of several shapes: the reference one, taller and shorter ones, a small
// one and a large one.
class MenuCanvasLayoutTest : public MenuCanvasTest,
                             public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // The parameter can be read this early, before the parameter base is constructed, only because
    // GetParam() is static. The base fixture needs the size before it builds the canvas.
    MenuCanvasLayoutTest() : MenuCanvasTest(GetParam()) {}

    // In pixels, like the values of ScreenRect(), so the two can be compared directly.
    glm::vec2 ScreenSize() const { return glm::vec2(GetParam()); }

    // The attack row as the fight input fills it: `attacks` attack buttons, then empty slots,
    // every attack button hidden on creation and those of `shown` revealed.
    std::vector<Game::AttackButton*> FillRow(int attacks, const std::vector<int>& shown) {
        // The instances become children of the real row, so its own layout places them. The row is
        // expected to be empty at the start, which is why a test calls this once.
        Engine::Transform& row = Screens().GameUI()->fightInputs->GetTransform();
        std::vector<Game::AttackButton*> buttons;
        for (int i = 0; i < 4; ++i) {
            if (i < attacks) {
                Engine::SceneObject& made = result.attackButtonTemplate->Instantiate(&row);
                // The returned list holds attack buttons only. FillRow(3, ...) gives four children
                // in the row but three entries, so an index into the list is also the slot number.
                buttons.push_back(made.GetComponent<Game::AttackButton>());
                made.SetActive(false);
            } else {
                result.emptyButtonTemplate->Instantiate(&row);
            }
        }
        for (int index : shown) {
            // Each index must be below `attacks`, since empty slots are not in the list and the
            // access is unchecked.
            buttons[static_cast<size_t>(index)]->Owner().SetActive(true);
        }
        // Lets the row lay out its new children, without which callers would read stale
        // rectangles.
        Frames(1);
        return buttons;
    }

    // The button on a widget's object (empty for none).
    static Engine::Ref<Engine::Button> ButtonOf(const Engine::Component* widget) {
        // Gives an empty reference for null, so that a missing widget is reported by the assertion
        // in the test and does not crash while the cases are being set up.
        return widget != nullptr
                   ? Engine::Ref<Engine::Button>(widget->Owner().GetComponent<Engine::Button>())
                   : Engine::Ref<Engine::Button>();
    }

    static Engine::Rect ScreenRectOf(const Engine::Component& component) {
        // Unchecked: the component's object must have a RectTransform.
        return component.Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
    }
};

// Each TEST_P below runs once for each of these five sizes. 1080x2400 is the narrowest shape, at
// 0.45 of its height; 1080x1920 and 720x1280 share the same 9:16 shape, so they differ only in
// scale.
INSTANTIATE_TEST_SUITE_P(Phones, MenuCanvasLayoutTest,
                         ::testing::Values(glm::ivec2{946, 2048}, glm::ivec2{1080, 2400},
                                           glm::ivec2{1080, 1920}, glm::ivec2{720, 1280},
                                           glm::ivec2{1284, 2778}));

TEST_P(MenuCanvasLayoutTest, EachKeyButtonIsTheTopTargetAtItsCentreOnItsScreen) {
    // Setting up a screen is kept as a function because the cases run one after another on the
    // same canvas. Each has to begin with ShowOnly(), or it would inherit the screens of the case
    // before.
    struct Case {
        const char* button;
        std::function<void()> show;
        Engine::Ref<Engine::Button> target;
    };
    Menus::GameUI* gameUI = Screens().GameUI();
    const std::vector<Case> cases = {
        // Before a fight: the overlay, the start menu, the settings it brings, the balance.
        {"TapToStart",
         [&] {
             ShowOnly({gameUI, Screens().StartMenu(), Screens().Currency()});
         },
         result.buttons.tapToStart},
        // The world screen over the overlay; its routine reveals the go button.
        {"GoButton",
         [&] {
             ShowOnly({gameUI, Screens().HomeScreenMenu()});
             // ShowPopup() has to follow ShowOnly(), as it acts on the screen just shown.
             Screens().HomeScreenMenu()->ShowPopup();
             Frames(1);
         },
         result.buttons.goButton},
        // The go button once the new-world pop-up has been up for its 2 s.
        {"GoButton",
         [&] {
             ShowOnly({gameUI, Screens().HomeScreenMenu()});
             // Set before ShowPopup(), so that the routine started there takes the path with the
             // pop-up, unlike the case above.
             Screens().HomeScreenMenu()->showNewWorld = true;
             Screens().HomeScreenMenu()->ShowPopup();
             // At 60 frames a second, 130 frames are about 2.17 s, just past the 2 s wait. A
             // longer pop-up needs more frames here.
             Frames(130);
         },
         result.buttons.goButton},
        // The settings screen comes with the start menu.
        {"MuteToggle",
         [&] {
             ShowOnly(
                 {gameUI, Screens().StartMenu(), Screens().SettingsMenu(), Screens().Currency()});
         },
         ButtonOf(Screens().SettingsMenu()->muteToggle.Get())},
        {"HapticsToggle",
         [&] {
             ShowOnly(
                 {gameUI, Screens().StartMenu(), Screens().SettingsMenu(), Screens().Currency()});
         },
         ButtonOf(Screens().SettingsMenu()->hapticsToggle.Get())},
        {"GdprBtn",
         [&] {
             ShowOnly(
                 {gameUI, Screens().StartMenu(), Screens().SettingsMenu(), Screens().Currency()});
         },
         ButtonOf(Screens().SettingsMenu()->gdprBtn.Get())},
        {"NoThanksButton",
         [&] {
             ShowOnly({Screens().WinMenu(), Screens().Currency()});
         },
         result.buttons.nextButton},
        // The retry button comes 2 s after the defeat screen.
        {"RetryButton",
         [&] {
             ShowOnly({Screens().LooseMenu()});
             // 150 frames are 2.5 s at 60 a second, which leaves some room after the 2 s delay.
             Frames(150);
         },
         result.buttons.retryButton},
        {"RestartButton",
         [&] {
             ShowOnly({gameUI});
             gameUI->ToggleInputs(true);
             // The restart button is hidden when the canvas is built, so it has to be revealed
             // before it can be hit.
             gameUI->ToggleRestartButton(true);
             Frames(1);
         },
         result.buttons.restartButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        c.show();
        ASSERT_NE(c.target.Get(), nullptr);
        // Guards the table itself: the label of the case must be the name of the object, because
        // the hit test below can compare nothing but names.
        EXPECT_EQ(c.target->Name(), c.button);
        const std::optional<glm::vec2> point = MenuTapPoint::Of(c.target);
        ASSERT_TRUE(point.has_value());
        // The hit is expected on the button's own object. A panel of another screen lying above
        // it, even an invisible one, would return its own name here.
        EXPECT_EQ(HitName(*point), c.button);
        EXPECT_TRUE(MenuTapPoint::IsTappable(c.target));
        // Wholly on screen, and big enough for a thumb (and the bot).
        const Engine::Rect rect = c.target->GetRectTransform()->ScreenRect();
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.Max().x, ScreenSize().x);
        EXPECT_LE(rect.Max().y, ScreenSize().y);
        // Pixels per canvas unit. Dividing by it makes the size limit the same on every phone: at
        // a scale of 0.5, a button 60 pixels high counts as 120 units and passes the limit of 100.
        const float canvasScale = result.canvas->ScaleFactor();
        EXPECT_GE(std::min(rect.width, rect.height) / canvasScale, 100.0f);
    }
}

TEST_P(MenuCanvasLayoutTest, AttackButtonsFillFourEqualSlotsThatNothingCovers) {
    ShowOnly({Screens().GameUI()});
    Screens().GameUI()->ToggleInputs(true);
    // Three attacks, all revealed, so the fourth slot is filled by the empty template.
    const std::vector<Game::AttackButton*> buttons = FillRow(3, {0, 1, 2});
    ASSERT_EQ(buttons.size(), 3u);

    const float scale = result.canvas->ScaleFactor();
    const Engine::Transform& row = Screens().GameUI()->fightInputs->GetTransform();
    ASSERT_EQ(row.ChildCount(), 4u);
    std::vector<Engine::Rect> slots;
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        // Goes through the children of the row and not through `buttons`, as the empty fourth slot
        // must have the same size as the others.
        slots.push_back(
            row.GetChild(i)->Owner().GetComponent<Engine::RectTransform>()->ScreenRect());
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        // About 200 × 220 canvas units, the same for all four, side by side left to right.
        EXPECT_NEAR(slots[i].width, slots[0].width, 0.01f);
        EXPECT_NEAR(slots[i].height, slots[0].height, 0.01f);
        // The lower bounds leave some room below the size named above, so small changes of spacing
        // pass while a squeezed slot on a narrow phone does not.
        EXPECT_GE(slots[i].width / scale, 180.0f);
        EXPECT_GE(slots[i].height / scale, 200.0f);
        EXPECT_GE(slots[i].x, 0.0f);
        EXPECT_LE(slots[i].Max().x, ScreenSize().x);
        if (i > 0) {
            // Strictly greater: neighbouring slots must leave a gap, not just avoid overlapping.
            EXPECT_GT(slots[i].x, slots[i - 1].Max().x);
        }
    }

    // Every attack button takes the tap at its centre, and only its own OnDown answers.
    std::vector<int> downs(buttons.size(), 0);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The index is captured by value because the loop variable is gone when the taps come; the
        // counters are shared by reference.
        buttons[i]->OnDown.AddListener([&downs, i] { ++downs[i]; });
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // Unlike the key buttons, an attack button is hit through a child, so the name found is
        // that of the graphic and not of the button's object.
        EXPECT_EQ(HitName(*MenuTapPoint::Of(buttons[i]->button)), "Background");
        EXPECT_TRUE(MenuTapPoint::Tap(buttons[i]->button));
        std::vector<int> expected(buttons.size(), 0);
        // The counters add up over the taps. After the second one {1, 1, 0} is expected, so both a
        // missed tap and one that reached a neighbour or counted twice show up.
        for (size_t k = 0; k <= i; ++k) {
            expected[k] = 1;
        }
        EXPECT_EQ(downs, expected);
    }
    // No other screen, shown or not, has left anything over the row.
    EXPECT_EQ(HitName(slots[3].Center()), "");
}

TEST_P(MenuCanvasLayoutTest, TheTutorialButtonKeepsItsSlotAndTakesTheTapThroughTheVeil) {
    ShowOnly({Screens().GameUI()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    gameUI.ToggleInputs(true);
    // The veil goes up before the row is filled, so the tap check below runs with it in place.
    gameUI.ShowTuto(true);
    // During the tutorial only one button is shown; here the third.
    const std::vector<Game::AttackButton*> buttons = FillRow(4, {2});
    const Engine::Transform& row = gameUI.fightInputs->GetTransform();
    const Engine::Rect rowRect = row.Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect third = ScreenRectOf(*buttons[2]);
    // A slot is a quarter of the row less 20 canvas units of spacing. With a row 880 pixels wide
    // at a scale of 1, that is 220 - 20 = 200.
    EXPECT_NEAR(third.width, rowRect.width / 4.0f - 20.0f * result.canvas->ScaleFactor(), 0.5f);
    // The third slot is centred two and a half quarters along the row: in one 800 wide starting at
    // 0, that is x = 500. It holds only if the hidden buttons keep their slots; were they skipped,
    // the single visible one would move.
    EXPECT_NEAR(third.Center().x, rowRect.x + rowRect.width * 2.5f / 4.0f, 0.5f);
    EXPECT_TRUE(MenuTapPoint::IsTappable(buttons[2]->button));

    // The hand points at the first slot from above it, and covers no button.
    const auto* hand = gameUI.tutoBG->GetTransform()
                           .GetChild(1)
                           ->GetChild(0)
                           ->Owner()
                           .GetComponent<Engine::Image>();
    // The hand is found by position: second child of the tutorial object, then that one's first
    // child. Adding or reordering children there breaks this lookup, and the name check below
    // makes that visible.
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Name(), "Hand");
    const Engine::Rect handRect = hand->GetRectTransform()->ScreenRect();
    // This button is hidden, yet its rectangle is still read, as the slot stays reserved for it.
    const Engine::Rect first = ScreenRectOf(*buttons[0]);
    EXPECT_NEAR(handRect.Center().x, first.Center().x, 1.0f);
    // With y growing upwards, the lower edge of the hand must lie above the upper edge of the
    // slot.
    EXPECT_GT(handRect.y, first.Max().y);
    EXPECT_FALSE(Overlaps(handRect, third));
}

TEST_P(MenuCanvasLayoutTest, CornerScreensLeaveTheFightOverlayAndTheStartButtonClear) {
    // The settings screen is not in this list because the start menu brings it along. The lookup
    // of its panel below relies on that.
    ShowOnly({Screens().GameUI(), Screens().StartMenu(), Screens().Currency()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    const std::vector<Engine::Rect> overlay = {
        gameUI.currentLevelText->GetRectTransform()->ScreenRect(),
        gameUI.PlayerSlider->GetRectTransform()->ScreenRect(),
        gameUI.OpponentSlider->GetRectTransform()->ScreenRect(),
        gameUI.opponentName->GetRectTransform()->ScreenRect(),
        gameUI.restartButton->GetRectTransform()->ScreenRect(),
        result.buttons.tapToStart->GetRectTransform()->ScreenRect()};
    // Takes the first image found below the screen's body as its panel, so the background has to
    // stay ahead of the other images in the hierarchy.
    const Engine::Component* settingsPanel =
        Screens().SettingsMenu()->Body()->Owner().GetComponentInChildren<Engine::Image>();
    ASSERT_NE(settingsPanel, nullptr);
    const Engine::Component* currencyPill =
        Screens().Currency()->Body()->Owner().GetComponentInChildren<Engine::Image>();
    ASSERT_NE(currencyPill, nullptr);
    for (const Engine::Component* corner : {settingsPanel, currencyPill}) {
        const Engine::Rect rect = ScreenRectOf(*corner);
        // Two corner panels against six parts make twelve pairs. The restart button counts
        // although it is hidden at this moment, as it can be revealed later.
        for (const Engine::Rect& part : overlay) {
            EXPECT_FALSE(Overlaps(rect, part)) << corner->Name();
        }
    }
}

// Uses the plain fixture, so it runs once and not for each phone size.
TEST_F(MenuCanvasTest, ASteadyFightFrameOfTheOverlayAllocatesNothing) {
    ShowOnly({Screens().GameUI()});
    Menus::GameUI& gameUI = *Screens().GameUI();
    gameUI.ToggleInputs(true);
    Engine::Transform& row = gameUI.fightInputs->GetTransform();
    std::vector<Game::AttackButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(
            result.attackButtonTemplate->Instantiate(&row).GetComponent<Game::AttackButton>());
    }
    gameUI.ComboAnimator->SetTrigger(Content::ComboTextAnimation::HitTrigger);
    // A warm-up before counting starts: work done only once, such as placing the new buttons, must
    // not be charged to the steady frames.
    Frames(30);
    // What a fight changes every frame: the bars, a cooldown, the combo counter's animation.
    const size_t before = Testing::AllocationCount();
    for (int frame = 0; frame < 60; ++frame) {
        // Runs from 0 to 59/60, so the bars change in each frame: the player's falls from 1 to
        // about 0.51, the opponent's to about 0.75 and the cooldown to about 0.02. Constant values
        // could let an update be skipped and hide its cost.
        const float t = static_cast<float>(frame) / 60.0f;
        gameUI.PlayerSlider->Value(1.0f - 0.5f * t);
        gameUI.OpponentSlider->Value(1.0f - 0.25f * t);
        buttons[1]->slider->Value(1.0f - t);
        Frames(1);
    }
    // Compared for equality, so a single allocation in any of the 60 frames is enough to fail.
    EXPECT_EQ(Testing::AllocationCount(), before);
}

// Every label within its rectangle: authored ones as built, and those the game writes with the
// longest texts the shipped content gives them.
class MenuCanvasLabelTest : public MenuCanvasTest {
protected:
    static void ExpectFits(const Engine::Text& label, const std::string& what) {
        SCOPED_TRACE(what + " in " + label.Name() + ": \"" + label.GetText() + "\"");
        // The rectangle in the label's own units and not in screen pixels, since text sizes are
        // measured in those units too.
        const Engine::Rect rect = label.GetRectTransform()->Rect();
        // Best-fit labels shrink their font, so the finished layout is measured: one line at most,
        // inside the rectangle, and not below the minimum size. The half unit absorbs rounding.
        if (label.ResizeTextForBestFit()) {
            const Engine::TextGenerator& layout = label.Layout();
            EXPECT_LE(layout.LineCount(), 1);
            EXPECT_LE(layout.TextWidth(), rect.width + 0.5f);
            EXPECT_LE(layout.TextHeight(), rect.height + 0.5f);
            EXPECT_GE(label.FontSizeUsed(), static_cast<float>(label.BestFitMinSize()));
        } else {
            // A label of fixed size cannot adapt, so the room its text asks for has to be there.
            EXPECT_LE(label.PreferredWidth(), rect.width + 0.5f);
            EXPECT_LE(label.PreferredHeight(), rect.height + 0.5f);
        }
    }

    void ExpectFitsWith(const Engine::Ref<Engine::Text>& label,
                        const std::vector<std::string>& texts) {
        // Leaves only this helper and not the calling test, so the labels after a missing one are
        // still checked.
        ASSERT_NE(label.Get(), nullptr);
        for (const std::string& text : texts) {
            label->SetText(text);
            // Without this update the measurement would still see the layout of the previous text.
            Engine::Canvas::ForceUpdateCanvases();
            ExpectFits(*label, "written");
        }
    }
};

TEST_F(MenuCanvasLabelTest, EveryAuthoredLabelFitsItsRectangle) {
    Engine::Canvas::ForceUpdateCanvases();
    // The argument includes inactive objects; most screens are hidden here and their labels would
    // otherwise be left out.
    const std::vector<Engine::Text*> labels =
        result.root->GetComponentsInChildren<Engine::Text>(true);
    // Keeps the test from passing with nothing checked, should the search find no labels.
    EXPECT_GE(labels.size(), 20u);
    for (const Engine::Text* label : labels) {
        // A label that caught touches could take the tap meant for the button beneath it.
        EXPECT_FALSE(label->RaycastTarget()) << label->Name();
        // Empty labels are those the game fills in later; the next test writes texts into them.
        if (!label->GetText().empty()) {
            ExpectFits(*label, "authored");
        }
    }
}

TEST_F(MenuCanvasLabelTest, LabelsTheGameWritesFitTheLongestShippedTexts) {
    const std::filesystem::path content(FIGHTER_CONTENT_DIR);
    const std::optional<nlohmann::json> levels =
        Content::JsonContentFile::Read(content / "levels" / "levels.json", "levels");
    ASSERT_TRUE(levels.has_value());
    std::vector<std::string> opponents;
    std::vector<std::string> styles;
    for (const nlohmann::json& level : (*levels)["levels"]) {
        // A missing name becomes an empty string, which fits anywhere, so incomplete entries do
        // not break the test.
        opponents.push_back(level.value("opponentName", ""));
        for (const nlohmann::json& name :
             level.value("AltOpponentNames", nlohmann::json::array())) {
            opponents.push_back(name.get<std::string>());
        }
        if (level.contains("styleName")) {
            // Styles are collected in capitals only, while worlds are tried both as written and in
            // capitals.
            styles.push_back(Upper(level["styleName"].get<std::string>()));
        }
    }
    std::vector<std::string> worlds;
    std::vector<std::string> worldNumbers;
    for (const nlohmann::json& world : (*levels)["worlds"]) {
        worlds.push_back(world.value("worldName", ""));
        worlds.push_back(Upper(world.value("worldName", "")));
        // The size is read before the new entry is added: an empty list gives "WORLD 1", the next
        // turn "WORLD 2".
        worldNumbers.push_back("WORLD " + std::to_string(worldNumbers.size() + 1));
    }
    // Lower bounds on the content read, so that a renamed key cannot leave the lists empty and the
    // checks below without effect.
    ASSERT_GE(opponents.size(), 50u);
    ASSERT_GE(worlds.size(), 10u);
    // A number beyond the shipped worlds, kept as a reserve in width.
    worldNumbers.push_back("WORLD 99");

    Menus::GameUI& gameUI = *Screens().GameUI();
    // The levels go up to five digits, so the label is also tried with numbers far longer than the
    // first ones.
    ExpectFitsWith(gameUI.currentLevelText, {"关卡 1", "关卡 50", "关卡 999", "关卡 10000"});
    ExpectFitsWith(gameUI.opponentName, opponents);
    ExpectFitsWith(gameUI.combotext, {"2 连击!", "99 连击!", "999 连击!"});
    Menus::HomeScreenMenu& home = *Screens().HomeScreenMenu();
    ExpectFitsWith(home.worldNumber, worldNumbers);
    ExpectFitsWith(home.worldName, worlds);
    ExpectFitsWith(home.worldNamePopup, worlds);
    // Levels need not name a style, so this list may be empty, unlike the two with lower bounds
    // above.
    if (!styles.empty()) {
        ExpectFitsWith(home.StyleName, styles);
    }
    ExpectFitsWith(Screens().WinMenu()->currentLevelText,
                   {" 关卡 1 完成", " 关卡 100 完成", " 关卡 10000 完成"});
    ExpectFitsWith(Screens().Currency()->currencyText, {"0", "12345", "9999999"});
}

TEST_F(MenuCanvasLabelTest, EveryShippedAttackNameFitsTheButton) {
    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    // Has to come before the load, because the loader looks up its icons in this atlas by name
    // through the callback.
    Content::FightIcons::AddTo(atlas);
    // Separate from the app's registry, so loading adds nothing there. Being declared before
    // `data`, it is also destroyed after it.
    Engine::AssetRegistry registry;
    const Content::FightData data = Content::FightDataLoader::Load(
        std::filesystem::path(FIGHTER_CONTENT_DIR) / "fight", registry,
        [&atlas](std::string_view name) { return atlas.Find(name); }, {});
    ASSERT_GE(data.attacks.size(), 30u);

    ShowOnly({Screens().GameUI()});
    Screens().GameUI()->ToggleInputs(true);
    // A single button is reused for all attacks, so each Initialize() must fully replace the name
    // and icon of the attack before it.
    Engine::SceneObject& made =
        result.attackButtonTemplate->Instantiate(&Screens().GameUI()->fightInputs->GetTransform());
    Game::AttackButton& button = *made.GetComponent<Game::AttackButton>();
    for (const Game::Attack* attack : data.attacks) {
        button.Initialize(attack, false);
        Engine::Canvas::ForceUpdateCanvases();
        // Two different names are in play: Name() only labels the failure message, while
        // AttackName is the text the player sees and whose width is measured.
        ExpectFits(*button.attackName, attack->Name());
        EXPECT_EQ(button.attackName->GetText(), attack->AttackName);
        EXPECT_EQ(button.icon->Sprite(), attack->icon);
    }
}

}  // namespace
