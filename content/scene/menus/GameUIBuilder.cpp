/*
 * Builds the screen shown during a fight: mirrored health bars and labels at the top, the combo
 * counter at the side, the attack buttons at the bottom, and a tutorial veil. It has no backdrop,
 * so the fight stays visible behind it. Build creates the widgets in drawing order, since later
 * siblings lie over earlier ones, then stores references to them in the GameUI component, which
 * drives them from there. The tutorial and the button row use the same band constants and button
 * count, which keeps the pointing hand above the first slot.
 */
#include "content/scene/menus/GameUIBuilder.h"

#include <glm/glm.hpp>
#include <utility>

#include "content/scene/menus/AttackSlotRow.h"
#include "content/scene/menus/ComboTextAnimation.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/FightInput.h"
#include "game/Menus/GameUI.h"

namespace Content {

namespace {

// Canvas units, measured inside the safe area.
constexpr float SideMargin = 28.0f;
// Two bars and their margins take 2 × (390 + 28) = 836 of the 946-wide reference canvas, leaving
// 110 between them.
constexpr glm::vec2 BarSize{390.0f, 52.0f};
constexpr float BarTop = 136.0f;
constexpr glm::vec2 LevelLabelSize{300.0f, 80.0f};
// The label spans 36 to 116 from the top, so it ends 20 units above the bars, which start at 136.
constexpr float LevelLabelTop = 36.0f;
constexpr glm::vec2 OpponentNameSize{390.0f, 56.0f};
// The tops are chained, so moving the bars moves what hangs under them: 136 + 52 + 8 = 196 for the
// names.
constexpr float OpponentNameTop = BarTop + BarSize.y + 8.0f;
constexpr float RestartSize = 110.0f;
// Continues the chain: 196 + 56 + 20 = 272, so the restart button spans 272 to 382.
constexpr float RestartTop = OpponentNameTop + OpponentNameSize.y + 20.0f;
constexpr glm::vec2 ComboSize{460.0f, 130.0f};
// The button row: its height, its lift off the bottom edge, its inset from the sides, and the
// gap between slots (four slots of about 206 × 220 on the reference canvas).
constexpr float RowHeight = 220.0f;
constexpr float RowBottom = 70.0f;
constexpr float RowSideInset = 14.0f;
constexpr float RowSpacing = 20.0f;

}  // namespace

Menus::GameUI& GameUIBuilder::Build(Engine::Transform& canvas, const MenuTransitions& transitions,
                                    Engine::AssetRegistry& assets) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("GameUI", canvas, true);
    Engine::Transform& content = *frame.content;
    Menus::GameUI& screen = frame.object->AddComponent<Menus::GameUI>();

    // --- Top: bars, labels, restart.
    Engine::Slider& player =
        BuildHealthBar("PlayerHealth", content, true, MenuPalette::PlayerHealth);
    Engine::Slider& opponent =
        BuildHealthBar("OpponentHealth", content, false, MenuPalette::OpponentHealth);

    LabelStyle levelStyle;
    levelStyle.fontSize = 56.0f;
    levelStyle.bold = true;
    levelStyle.shrinkToFit = true;
    levelStyle.smallestSize = 28.0f;
    // The prefix comes from the GameUI class, so the starting text has the same form as the one
    // the game uses; the "1" is a starting value.
    Engine::Text& level = MenuWidgets::CreateLabel(
        "LevelText", content, std::string(Menus::GameUI::LevelPrefix) + "1", levelStyle);
    MenuWidgets::Place(*level.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                       {0.0f, -LevelLabelTop}, LevelLabelSize);

    LabelStyle nameStyle;
    nameStyle.fontSize = 38.0f;
    nameStyle.bold = true;
    nameStyle.alignment = Engine::TextAnchor::MiddleRight;
    nameStyle.shrinkToFit = true;
    nameStyle.smallestSize = 20.0f;
    // Starts empty and shrinks from 38 down to 20, so a long name is made smaller to suit its box.
    // Right alignment keeps it against the same margin as the opponent's bar.
    Engine::Text& opponentName = MenuWidgets::CreateLabel("OpponentName", content, "", nameStyle);
    MenuWidgets::Place(*opponentName.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                       {-SideMargin, -OpponentNameTop}, OpponentNameSize);

    // Copies the name's style, so its bold, shrinking and smallest size carry over, and a later
    // change to them affects both labels. The placement mirrors the name: same height, under the
    // player's bar.
    LabelStyle powerUpStyle = nameStyle;
    powerUpStyle.fontSize = 32.0f;
    powerUpStyle.color = MenuPalette::Gold;
    powerUpStyle.alignment = Engine::TextAnchor::MiddleLeft;
    Engine::Text& powerUps = MenuWidgets::CreateLabel("PowerUps", content, "", powerUpStyle);
    MenuWidgets::Place(*powerUps.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f},
                       {SideMargin, -OpponentNameTop}, OpponentNameSize);

    Engine::Button& restart =
        MenuWidgets::CreateButton("RestartButton", content, "circle", MenuPalette::Panel);
    MenuWidgets::Place(*restart.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                       {-SideMargin, -RestartTop}, {RestartSize, RestartSize});
    MenuWidgets::AddButtonIcon(restart, "icon_arrow", MenuPalette::Text, RestartSize * 0.6f);
    // The game flow shows it once a replay makes sense.
    restart.Owner().SetActive(false);

    // --- Middle: the combo counter.
    LabelStyle comboStyle;
    comboStyle.fontSize = 84.0f;
    comboStyle.bold = true;
    comboStyle.color = MenuPalette::Gold;
    comboStyle.alignment = Engine::TextAnchor::MiddleRight;
    comboStyle.shrinkToFit = true;
    comboStyle.smallestSize = 40.0f;
    Engine::Text& combo = MenuWidgets::CreateLabel("ComboText", content, "", comboStyle);
    // Anchored to the middle of the right edge and raised by 220. Alignment and pivot are both on
    // the right, so a growing count extends to the left and stays on screen.
    MenuWidgets::Place(*combo.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-SideMargin, 220.0f},
                       ComboSize);
    // The animator goes on the label's own object; its reference is kept so the screen can be
    // given it below.
    Engine::Animator& comboAnimator = ComboTextAnimation::Attach(combo.Owner(), assets);

    // --- Bottom: the tutorial veil first, so the buttons stay bright above it.
    BuildTutorial(content, screen);

    // Two nested objects: the outer band fixes the place and is handed over as object and rect,
    // the inner row fills it and lays out the slots. The screen can thus handle the whole area and
    // the row separately.
    Engine::RectTransform& inputs = MenuWidgets::CreateRect("Inputs", content);
    MenuWidgets::BottomBand(inputs, RowHeight, RowBottom, RowSideInset);
    Engine::RectTransform& row = MenuWidgets::CreateRect("FightInputs", inputs.GetTransform());
    MenuWidgets::Stretch(row);
    AttackSlotRow& slots = row.Owner().AddComponent<AttackSlotRow>();
    // The tutorial divides the band by this same constant to find the first slot, so a literal
    // number here would let the two disagree.
    slots.slotCount = Game::FightInput::ButtonCount;
    slots.spacing = RowSpacing;

    Engine::Image& badge =
        MenuWidgets::CreateImage("NewStyle", content, "panel_small", MenuPalette::Orange);
    const glm::vec2 badgeSize{250.0f, 72.0f};
    // Sits 24 above the button row, at 70 + 220 + 24 = 314 from the bottom, and 14 + 10 = 24 from
    // the left, over the first slot.
    MenuWidgets::Place(*badge.GetRectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f},
                       {RowSideInset + RowSpacing * 0.5f, RowBottom + RowHeight + 24.0f},
                       badgeSize);
    LabelStyle badgeStyle;
    badgeStyle.fontSize = 40.0f;
    badgeStyle.bold = true;
    MenuWidgets::AddPanelLabel(badge.GetTransform(), badgeSize, "新招式!", badgeStyle, 10.0f);
    badge.Owner().SetActive(false);

    screen.currentLevelText = level;
    screen.opponentName = opponentName;
    screen.powerUps = powerUps;
    screen.restartButton = restart;
    screen.inputs = inputs.Owner();
    screen.fightInputs = row.Owner();
    screen.inputRect = inputs;
    screen.PlayerSlider = player;
    screen.OpponentSlider = opponent;
    screen.combotext = combo;
    screen.ComboAnimator = comboAnimator;
    screen.newStyle = badge.Owner();
    // The same instant transition is used for showing and hiding, so this screen does not pop like
    // the end-of-fight ones.
    MenuWidgets::FinishScreen(screen, frame, transitions.instant, transitions.instant);
    return screen;
}

// Makes one bar for either side: `leftSide` picks the corner, the sign of the margin and the
// direction of the fill, and the rest is common to both.
Engine::Slider& GameUIBuilder::BuildHealthBar(std::string name, Engine::Transform& parent,
                                              bool leftSide, Engine::Color fillColor) {
    Engine::RectTransform& rect = MenuWidgets::CreateRect(std::move(name), parent);
    // Used as anchor and pivot alike, so the margin is measured from the bar's outer edge: the
    // left bar spans 28 to 418, and the right one the same from the other side.
    const glm::vec2 corner{leftSide ? 0.0f : 1.0f, 1.0f};
    MenuWidgets::Place(rect, corner, corner, {leftSide ? SideMargin : -SideMargin, -BarTop},
                       BarSize);

    // The first of three layers: the lost-health colour at the back, the fill above it, and the
    // outline last so the fill does not cover it.
    Engine::Image& lost = MenuWidgets::CreateImage("Background", rect.GetTransform(), "panel_small",
                                                   MenuPalette::HealthLost);
    MenuWidgets::Stretch(*lost.GetRectTransform());
    Engine::RectTransform& area = MenuWidgets::CreateRect("FillArea", rect.GetTransform());
    // Bounds the fill: an inset of 5 leaves 380 × 42 for a full bar, with a rim of the background
    // showing around it.
    MenuWidgets::Stretch(area, 5.0f);
    Engine::Image& fill =
        MenuWidgets::CreateImage("Fill", area.GetTransform(), "panel_small", fillColor);
    MenuWidgets::Stretch(*fill.GetRectTransform());
    Engine::Image& frameImage = MenuWidgets::CreateImage("Frame", rect.GetTransform(),
                                                         "panel_outline", {1.0f, 1.0f, 1.0f, 0.9f});
    // A negative inset grows the outline 3 units past the bar on every side, to 396 × 58.
    MenuWidgets::Stretch(*frameImage.GetRectTransform(), -3.0f);

    Engine::Slider& slider = rect.Owner().AddComponent<Engine::Slider>();
    // Mirrored: each fill is anchored at its own screen edge and shrinks towards it. The
    // direction first: the fill is laid out along the slider's axis as soon as it is set.
    slider.SetDirection(leftSide ? Engine::Slider::Direction::LeftToRight
                                 : Engine::Slider::Direction::RightToLeft);
    slider.FillRect(fill.GetRectTransform());
    // A health bar shows, it does not take input.
    slider.Interactable(false);
    slider.TransitionMode(Engine::Selectable::Transition::None);
    // Starts full, and sets the value without calling change listeners, as this is set-up and not
    // a change of health.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

// Builds the veil, the pointing hand and the hint as one hidden object. Build must call it after
// the top widgets and before the button row, because that order decides which of them the veil
// dims.
void GameUIBuilder::BuildTutorial(Engine::Transform& parent, Menus::GameUI& screen) {
    Engine::RectTransform& tutorial = MenuWidgets::CreateRect("TutoBG", parent);
    MenuWidgets::Stretch(tutorial);
    // Reaches past the safe area so the notch and the home bar are dimmed too.
    Engine::Image& dim =
        MenuWidgets::CreateImage("Dim", tutorial.GetTransform(), "", {0.0f, 0.0f, 0.0f, 0.55f});
    MenuWidgets::Stretch(*dim.GetRectTransform(), -600.0f);

    // Lies exactly over the button row, so the first slot's centre is an eighth of its width.
    Engine::RectTransform& area = MenuWidgets::CreateRect("HandArea", tutorial.GetTransform());
    MenuWidgets::BottomBand(area, RowHeight, RowBottom, RowSideInset);
    // The centre of the first of n equal parts is 0.5 / n of the width: with four buttons 0.125,
    // about 115 units into a band 918 wide.
    const float firstSlotCentre = 0.5f / static_cast<float>(Game::FightInput::ButtonCount);

    Engine::Image& hand =
        MenuWidgets::CreateImage("Hand", area.GetTransform(), "icon_hand", MenuPalette::Text);
    const float handSize = 150.0f;
    // Anchored to the band's top edge with the pivot at the hand's centre, so half its height plus
    // 16 lifts it clear: it occupies 16 to 166 above the buttons.
    MenuWidgets::Place(*hand.GetRectTransform(), {firstSlotCentre, 1.0f}, {0.5f, 0.5f},
                       {0.0f, handSize * 0.5f + 16.0f}, {handSize, handSize});
    hand.PreserveAspect(true);
    // The picture points up; turned over, its finger touches the button's top edge.
    hand.GetTransform().LocalEulerAngles({0.0f, 0.0f, 180.0f});

    LabelStyle hintStyle;
    hintStyle.fontSize = 68.0f;
    hintStyle.bold = true;
    hintStyle.alignment = Engine::TextAnchor::MiddleLeft;
    const glm::vec2 hintSize{560.0f, 96.0f};
    Engine::Text& hint =
        MenuWidgets::CreateLabel("Hint", area.GetTransform(), "点击攻击!", hintStyle);
    // The pivot is the label's bottom left corner, placed 150 + 40 = 190 above the band, which
    // leaves 24 between the top of the hand and the text.
    MenuWidgets::Place(*hint.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 0.0f},
                       {RowSpacing, handSize + 40.0f}, hintSize);
    MenuWidgets::FitLabel(hint, hintSize.x, hintSize.y);

    // Hiding the parent hides the veil, hand and hint together, so the screen needs just this one
    // object to switch the tutorial on and off.
    tutorial.Owner().SetActive(false);
    screen.tutoBG = tutorial.Owner();
}

}  // namespace Content
