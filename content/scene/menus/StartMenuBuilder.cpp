/*
 * Assembles the start screen and hands its parts to the StartMenu component: title, boss sign,
 * style row, bonus roll area, tap-to-start prompt, shop button and two pop-ups. Build first
 * creates the screen's frame and the component, then the widgets from back to front, and finally
 * fills in the component's fields and attaches the transitions. The style row is left empty;
 * StyleSelector receives one template for a style and one for an empty cell. Parts that belong to
 * a particular moment, such as the style selection and the pop-ups, are built hidden and wait to
 * be switched on.
 */
#include "content/scene/menus/StartMenuBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "content/scene/menus/BonusRollBuilder.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackItem.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/StartMenu.h"
#include "game/Menus/StyleButton.h"
#include "game/Menus/StyleSelector.h"

namespace Content {

namespace {

// An empty area over the whole screen, hidden, for a part of the screen still to come.
Engine::SceneObject& Placeholder(const char* name, Engine::Transform& parent) {
    // Hidden straight away, so whatever a caller builds inside stays out of sight until this one
    // object is activated. Being stretched, it lets its children anchor to the edges of the whole
    // content area.
    Engine::RectTransform& rect = MenuWidgets::CreateRect(name, parent);
    MenuWidgets::Stretch(rect);
    rect.Owner().SetActive(false);
    return rect.Owner();
}

// The style row: cells of CellSize, four to a row, rows added upwards from the row's bottom
// edge.
constexpr glm::vec2 StyleCellSize{200.0f, 240.0f};
// StyleRowHeight below writes out the cell height 240 and this gap as plain numbers: three rows, 3
// × 240 + 2 × 20 = 760. Change them together with these constants, or the row's rectangle no
// longer fits its cells.
constexpr float StyleCellGap = 20.0f;
constexpr int StyleColumns = 4;
constexpr float StyleRowBottom = 520.0f;
constexpr float StyleRowHeight = 3 * 240.0f + 2 * 20.0f;

// The screen's title: its top edge below the screen's top, and its size.
constexpr float TitleTop = 420.0f;
constexpr glm::vec2 TitleSize{820.0f, 140.0f};
// The tap-to-start prompt's centre above the screen's bottom edge: the middle of the fight
// overlay's attack row (70 to 290).
constexpr float TapToStartCentre = 180.0f;

// Fills the root of one style cell. The root itself has no graphic: a child button covers it, and
// the icon and the name band are later siblings of that button, so they draw over it.
void BuildStyleButton(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta(StyleCellSize);
    Engine::Transform& parent = root.GetTransform();
    Engine::Button& button =
        MenuWidgets::CreateButton("StyleChoice", parent, "panel", MenuPalette::AttackNeutral);
    MenuWidgets::Stretch(*button.GetRectTransform());
    Engine::Image& icon = MenuWidgets::CreateImage("Icon", parent, "icon_star", MenuPalette::Text);
    MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f},
                       {120.0f, 120.0f});
    icon.PreserveAspect(true);
    Engine::Image& nameBand =
        MenuWidgets::CreateImage("TextBG", parent, "panel_small", MenuPalette::Pill);
    MenuWidgets::BottomBand(*nameBand.GetRectTransform(), 62.0f, 14.0f, 12.0f);
    LabelStyle nameStyle;
    nameStyle.fontSize = 38.0f;
    nameStyle.bold = true;
    nameStyle.shrinkToFit = true;
    Engine::Text& name = MenuWidgets::CreateLabel("Name", nameBand.GetTransform(), "", nameStyle);
    MenuWidgets::Stretch(*name.GetRectTransform(), 6.0f);

    Menus::StyleButton& styleButton = root.AddComponent<Menus::StyleButton>();
    styleButton.icon = icon;
    styleButton.styleName = name;
    // CreateButton puts the button's background image on the button's own object, so that image is
    // fetched here as the one StyleButton colours.
    styleButton.colorBG = button.Owner().GetComponent<Engine::Image>();
    styleButton.textBG = nameBand;
    // The listener captures a Ref and not the reference to the component, so a click that arrives
    // after the component is gone finds null and does nothing.
    Engine::Ref<Menus::StyleButton> self = styleButton;
    button.OnClick().AddListener([self] {
        if (Menus::StyleButton* chosen = self.Get(); chosen != nullptr) {
            chosen->Chose(true);
        }
    });
}

// Has the same size as a real style button, so the grid keeps its shape when empty cells stand in
// for styles.
void BuildEmptyStyleCell(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta(StyleCellSize);
    Engine::Image& frame =
        MenuWidgets::CreateImage("Frame", root.GetTransform(), "panel", MenuPalette::EmptySlot);
    MenuWidgets::Stretch(*frame.GetRectTransform());
}

// Built on first use and kept for the run. The selector stores the address of this template and of
// the empty one, so both must stay statics.
const Engine::Template& StyleButtonTemplate() {
    static const Engine::Template instance("StyleButton", &BuildStyleButton);
    return instance;
}

const Engine::Template& EmptyStyleCellTemplate() {
    static const Engine::Template instance("EmptyStyleCell", &BuildEmptyStyleCell);
    return instance;
}

Menus::StyleSelector& BuildStyleRow(Engine::Transform& selection) {
    Engine::RectTransform& row = MenuWidgets::CreateRect("StyleSelector", selection);
    // Four columns take 4 × 200 + 3 × 20 = 860 units. Derived from the constants, so the width
    // follows a change of cell, gap or column count.
    const float width = StyleColumns * StyleCellSize.x + (StyleColumns - 1) * StyleCellGap;
    MenuWidgets::Place(row, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, StyleRowBottom},
                       {width, StyleRowHeight});
    Engine::GridLayoutGroup& grid = row.Owner().AddComponent<Engine::GridLayoutGroup>();
    grid.CellSize(StyleCellSize);
    grid.Spacing({StyleCellGap, StyleCellGap});
    // Filling starts at the lower left: the first four cells form the bottom row and the fifth
    // sits above the first. With few styles the row therefore stays near the bottom of the screen,
    // and it grows upwards from 520.
    grid.StartCorner(Engine::GridLayoutGroup::Corner::LowerLeft);
    grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.ConstraintCount(StyleColumns);
    grid.ChildAlignment(Engine::TextAnchor::LowerCenter);
    Menus::StyleSelector& selector = row.Owner().AddComponent<Menus::StyleSelector>();
    selector.styleButtonPrefab = &StyleButtonTemplate();
    selector.EmptyButtonPrefab = &EmptyStyleCellTemplate();
    return selector;
}

// The pop-up's card: "新风格" over the style's name and its attacks, two by two. It hangs
// from just below the screen's title, which stays up behind it, so that the two headings never
// meet whatever the screen's height.
Engine::Image& BuildStylePopupCard(Engine::Transform& popup, Menus::StartMenu& screen) {
    // Returned to Build so that the claim button can hang from it. The style name and the four
    // attack items are stored in `screen` here, which is why the StartMenu component must exist
    // before this call.
    const glm::vec2 cardSize{820.0f, 900.0f};
    Engine::Image& card =
        MenuWidgets::CreateImage("StyleCard", popup, "panel", MenuPalette::Panel, true);
    // The offset is taken from the title's constants: 420 + 140 + 30 = 590 below the top, so the
    // card keeps 30 units clear of the title if the title is moved or resized.
    MenuWidgets::Place(*card.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                       {0.0f, -(TitleTop + TitleSize.y + 30.0f)}, cardSize);
    LabelStyle headStyle;
    headStyle.fontSize = 64.0f;
    headStyle.bold = true;
    headStyle.color = MenuPalette::Gold;
    Engine::Text& head =
        MenuWidgets::CreateLabel("Heading", card.GetTransform(), "新风格", headStyle);
    MenuWidgets::Place(*head.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f},
                       {700.0f, 90.0f});
    MenuWidgets::FitLabel(head, 700.0f, 90.0f);

    LabelStyle nameStyle;
    nameStyle.fontSize = 84.0f;
    nameStyle.bold = true;
    Engine::Text& name = MenuWidgets::CreateLabel("StyleName", card.GetTransform(), "", nameStyle);
    MenuWidgets::Place(*name.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f},
                       {700.0f, 110.0f});
    screen.StyleName = name;

    const glm::vec2 itemSize{340.0f, 260.0f};
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of the index picks the column and i / 2 the row. The centres are at x =
        // ±(170 + 15) = ±185 and the tops at y = -300 and -300 - 290 = -590, so item 0 is top left
        // and item 3 bottom right, with 30 units between them both ways. The block is 710 wide in
        // the 820 card and ends at 850 of its 900 height; a fifth item would run out of the card.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (itemSize.x / 2.0f + 15.0f);
        const float y = -300.0f - static_cast<float>(i / 2) * (itemSize.y + 30.0f);
        Engine::Image& back =
            MenuWidgets::CreateImage("Attack" + std::to_string(i + 1), card.GetTransform(), "panel",
                                     MenuPalette::AttackNeutral);
        MenuWidgets::Place(*back.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {x, y}, itemSize);
        Engine::Image& icon =
            MenuWidgets::CreateImage("Icon", back.GetTransform(), "icon_star", MenuPalette::Text);
        MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f},
                           {140.0f, 140.0f});
        icon.PreserveAspect(true);
        LabelStyle attackStyle;
        attackStyle.fontSize = 40.0f;
        attackStyle.shrinkToFit = true;
        Engine::Text& attackName =
            MenuWidgets::CreateLabel("Name", back.GetTransform(), "", attackStyle);
        MenuWidgets::BottomBand(*attackName.GetRectTransform(), 64.0f, 16.0f, 12.0f);
        Game::AttackItem& item = back.Owner().AddComponent<Game::AttackItem>();
        item.icon = icon;
        item.attackName = attackName;
        item.colorBG = back;
        // Appended in loop order, so an index into `items` matches the position on the card: left
        // to right, then down.
        screen.items.emplace_back(item);
    }
    return card;
}

}  // namespace

// Builds the screen under `canvas` and returns its component, which lives on the new scene object.
// `enterFightSound` is stored as a plain pointer in the component, so it must outlive the screen.
Menus::StartMenu& StartMenuBuilder::Build(Engine::Transform& canvas,
                                          const MenuTransitions& transitions,
                                          ZandorTools::AudioManager::AudioData* enterFightSound) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("StartMenu", canvas, true);
    Engine::Transform& content = *frame.content;
    Menus::StartMenu& screen = frame.object->AddComponent<Menus::StartMenu>();

    LabelStyle titleStyle;
    titleStyle.fontSize = 110.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Gold;
    Engine::Text& title = MenuWidgets::CreateLabel("Title", content, "准备战斗", titleStyle);
    MenuWidgets::Place(*title.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -TitleTop},
                       TitleSize);
    MenuWidgets::FitLabel(title, TitleSize.x, TitleSize.y);

    const glm::vec2 bossSize{280.0f, 100.0f};
    Engine::Image& boss =
        MenuWidgets::CreateImage("BossSign", content, "panel_small", MenuPalette::Danger);
    // The title covers 420 to 560 from the top, so the sign starts 20 below it. The 580 is a plain
    // number and does not follow TitleTop.
    MenuWidgets::Place(*boss.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -580.0f},
                       bossSize);
    LabelStyle bossStyle;
    bossStyle.fontSize = 68.0f;
    bossStyle.bold = true;
    MenuWidgets::AddPanelLabel(boss.GetTransform(), bossSize, "BOSS", bossStyle, 12.0f);
    // Hidden by default, so an ordinary fight shows no sign; the component gets the object as
    // bossFightSign and can switch it on.
    boss.Owner().SetActive(false);

    Engine::SceneObject& selection = Placeholder("StyleSelection", content);
    Menus::StyleSelector& selector = BuildStyleRow(selection.GetTransform());
    Engine::SceneObject& casino = Placeholder("StyleCasinoUI", content);
    // Stays empty when no application is running, because the roll is built from the application's
    // assets. The area and the rest of the screen are made all the same, so code that uses
    // screen.bonusGenerator has to allow for null.
    Engine::Ref<Menus::BonusGeneratorUI> generator;
    if (Engine::Application* app = Engine::Application::CurrentOrNull(); app != nullptr) {
        generator = BonusRollBuilder::Build(casino, BonusRollBuilder::FromAssets(app->Assets()));
    }

    // Over the fight overlay's attack row, hidden until the fight starts, and below the
    // tutorial's hand and hint that point at that row; narrow enough to leave the shop button
    // in the corner beside it alone on a narrow screen.
    const glm::vec2 tapSize{560.0f, 200.0f};
    Engine::Button& tap =
        MenuWidgets::CreateButton("TapToStart", content, "panel", MenuPalette::Orange);
    // Centred at 180 and 200 high, the prompt covers 80 to 280 and stays within the attack row's
    // 70 to 290.
    MenuWidgets::Place(*tap.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f},
                       {0.0f, TapToStartCentre}, tapSize);
    LabelStyle tapStyle;
    tapStyle.fontSize = 88.0f;
    tapStyle.bold = true;
    MenuWidgets::AddButtonLabel(tap, tapSize, "点击开始", tapStyle, 28.0f);

    const float shopSize = 150.0f;
    Engine::Button& shop =
        MenuWidgets::CreateButton("ShopButton", content, "circle", MenuPalette::Calm);
    // The button's left edge lies 28 + 150 = 178 from the right side, and the prompt reaches 280
    // from the centre. The two stay apart as long as the content is at least 2 × (280 + 178) = 916
    // wide.
    MenuWidgets::Place(*shop.GetRectTransform(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-28.0f, 80.0f},
                       {shopSize, shopSize});
    MenuWidgets::AddButtonIcon(shop, "icon_shop", MenuPalette::Text, shopSize * 0.6f);
    Engine::Image& notification =
        MenuWidgets::CreateImage("Notification", shop.GetTransform(), "badge", MenuPalette::Text);
    // Centred 22 units inside the button's upper right corner, so the 56-unit badge sticks out by
    // 28 - 22 = 6. As a child of the button it moves and hides with it.
    MenuWidgets::Place(*notification.GetRectTransform(), {1.0f, 1.0f}, {0.5f, 0.5f},
                       {-22.0f, -22.0f}, {56.0f, 56.0f});
    notification.Owner().SetActive(false);

    // Created after the prompt and the shop button, so the pop-up draws over both when it is
    // shown.
    Engine::SceneObject& popupStyle = Placeholder("PopupStyle", content);
    Engine::Image& card = BuildStylePopupCard(popupStyle.GetTransform(), screen);
    // Under the card, whatever the screen's height.
    const glm::vec2 claimSize{420.0f, 150.0f};
    Engine::Button& claim =
        MenuWidgets::CreateButton("ClaimButton", card.GetTransform(), "panel", MenuPalette::Go);
    // Anchored to the card's bottom edge by its own top edge, 30 lower. With the card ending at
    // 590 + 900 = 1490, the button covers 1520 to 1670 from the top. It is a child of the card, so
    // it appears and disappears with the pop-up.
    MenuWidgets::Place(*claim.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                       claimSize);
    LabelStyle claimStyle;
    claimStyle.fontSize = 68.0f;
    claimStyle.bold = true;
    MenuWidgets::AddButtonLabel(claim, claimSize, "领取", claimStyle);
    Engine::SceneObject& popupCasino = Placeholder("PopupCasino", content);

    // One button fills both fields, so whatever is done through tapToStart also affects the button
    // that starts the fight.
    screen.startButton = tap;
    screen.tapToStart = tap;
    screen.bossFightSign = boss.Owner();
    screen.styleSelection = selection;
    screen.styleSelector = selector;
    screen.styleSelectorRect = selector.Owner().GetComponent<Engine::RectTransform>();
    screen.bonusGenerator = generator;
    screen.styleCasinoUI = casino;
    screen.claimButton = claim;
    screen.popupStyle = popupStyle;
    screen.popupCasino = popupCasino;
    screen.shopButton = shop;
    screen.shopButtonNotif = notification.Owner();
    screen.audioData = enterFightSound;
    // Called once the fields above are set, so the screen is complete when its slide-in and
    // slide-out are attached.
    MenuWidgets::FinishScreen(screen, frame, transitions.slideIn, transitions.slideOut);
    return screen;
}

}  // namespace Content
