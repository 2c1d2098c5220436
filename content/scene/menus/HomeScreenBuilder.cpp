/*
 * Builds the home screen: a nearly opaque cover, the current world's number, name and picture, the
 * level bar, two hidden pop-ups and the hidden go button. The order of creation is the drawing
 * order, so the pop-ups cover the world's picture and the go button lies over the pop-ups. Small
 * helpers make the centred panels, the top labels and the attack tiles, and Build stacks them by
 * fixed distances. The new-style pop-up also holds a bonus roll, made from the caller's definition
 * or from the running application's assets. At the end the parts are stored in the HomeScreenMenu
 * component, which works through those fields.
 */
#include "content/scene/menus/HomeScreenBuilder.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/scene/menus/LevelBarBuilder.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackItem.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/HomeScreenMenu.h"
#include "game/Menus/LevelBar.h"

namespace Content {

namespace {

// At alpha 0.96 about 4% of whatever lies behind the screen still comes through.
constexpr Engine::Color Cover{0.06f, 0.10f, 0.24f, 0.96f};
// Opaque, so the world's picture does not show through the pop-ups laid over it.
constexpr Engine::Color PopupPanel{0.10f, 0.11f, 0.18f, 1.0f};

// A panel in the middle of the screen, `size` big and `lift` units above the centre.
Engine::Image& CentrePanel(const char* name, Engine::Transform& parent, glm::vec2 size,
                           float lift) {
    Engine::Image& panel = MenuWidgets::CreateImage(name, parent, "panel", PopupPanel, true);
    // Anchor and pivot are both the centre, so the lift moves the panel's middle. A panel 900 high
    // lifted by 140 reaches from 310 below the screen's centre to 590 above it.
    MenuWidgets::Place(*panel.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, lift}, size);
    return panel;
}

// A one-line label across the top of `parent`, `top` units below its top edge.
Engine::Text& TopLabel(const char* name, Engine::Transform& parent, const char* text,
                       const LabelStyle& style, float top, glm::vec2 size) {
    Engine::Text& label = MenuWidgets::CreateLabel(name, parent, text, style);
    // Callers give the distance as a positive number; it is negated here because y grows upwards.
    MenuWidgets::Place(*label.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, size);
    // A label with a fixed font size is fitted once, to the text it is created with. Text that
    // changes later needs a style with shrinkToFit, as the world and style names have.
    if (!style.shrinkToFit) {
        MenuWidgets::FitLabel(label, size.x, size.y);
    }
    return label;
}

// One attack slot of the new-style pop-up: a coloured tile with the attack's icon over its
// name.
Game::AttackItem& AttackSlot(Engine::Transform& row, int index, glm::vec2 size, float x) {
    // Object names count from 1, so index 0 becomes "AttackItem1".
    Engine::Image& tile = MenuWidgets::CreateImage("AttackItem" + std::to_string(index + 1), row,
                                                   "panel_small", MenuPalette::AttackNeutral);
    // The x offset is measured from the row's centre to the tile's centre, so negative values lie
    // on the left.
    MenuWidgets::Place(*tile.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, size);
    Engine::Image& icon =
        MenuWidgets::CreateImage("Icon", tile.GetTransform(), "icon_star", MenuPalette::Text);
    // Sized from the tile's width: on a 180 × 210 tile the icon is 108 square and ends 14 + 108 =
    // 122 below the top. The name strip begins at 210 - 10 - 44 = 156, so the two do not touch.
    MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f},
                       {size.x * 0.6f, size.x * 0.6f});
    icon.PreserveAspect(true);
    LabelStyle nameStyle;
    nameStyle.fontSize = 30.0f;
    nameStyle.bold = true;
    nameStyle.shrinkToFit = true;
    nameStyle.smallestSize = 14.0f;
    Engine::Text& name = MenuWidgets::CreateLabel("AttackName", tile.GetTransform(), "", nameStyle);
    // 8 units stay free on each side, and a long name shrinks down to size 14 to stay within them.
    MenuWidgets::Place(*name.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f},
                       {size.x - 16.0f, 44.0f});
    Game::AttackItem& item = tile.Owner().AddComponent<Game::AttackItem>();
    item.icon = icon;
    item.attackName = name;
    // The tile's own image is the coloured background, so a colour set through colorBG leaves the
    // icon and the name alone.
    item.colorBG = tile;
    return item;
}

}  // namespace

Menus::HomeScreenMenu& HomeScreenBuilder::Build(Engine::Transform& canvas,
                                                const BonusRollBuilder::Definition* roll) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("HomeScreenMenu", canvas, true);
    // Comes before any content so that it lies behind all of it.
    MenuWidgets::CreateBackdrop(frame, Cover, true);
    Engine::Transform& content = *frame.content;
    Menus::HomeScreenMenu& screen = frame.object->AddComponent<Menus::HomeScreenMenu>();

    // World names and numbers come from the level sequence while the game runs: those labels
    // shrink to fit whatever they are given.
    LabelStyle numberStyle;
    numberStyle.fontSize = 72.0f;
    numberStyle.bold = true;
    numberStyle.shrinkToFit = true;
    numberStyle.smallestSize = 32.0f;
    Engine::Text& number =
        TopLabel("WorldNumber", content, "WORLD 1", numberStyle, 300.0f, {700.0f, 100.0f});
    // A copy, so the name keeps the bold face and the shrinking of the number's style; only size,
    // colour and lower limit differ.
    LabelStyle nameStyle = numberStyle;
    nameStyle.fontSize = 110.0f;
    nameStyle.color = MenuPalette::Gold;
    nameStyle.smallestSize = 40.0f;
    // The number covers 300 to 400 units below the top, so the name starts 10 units under it and
    // ends at 550.
    Engine::Text& name = TopLabel("WorldName", content, "", nameStyle, 410.0f, {820.0f, 140.0f});

    const float discSize = 460.0f;
    Engine::Image& disc =
        MenuWidgets::CreateImage("WorldDisc", content, "circle", MenuPalette::PanelLight);
    MenuWidgets::Place(*disc.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f},
                       {discSize, discSize});
    // A child of the disc, so it moves along with it. Its side is 460 × 0.62, about 285, and a
    // square of that size has a diagonal of about 403, so its corners stay within the circle.
    Engine::Image& picture =
        MenuWidgets::CreateImage("WorldImage", disc.GetTransform(), "icon_home", MenuPalette::Text);
    MenuWidgets::Place(*picture.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {discSize * 0.62f, discSize * 0.62f});
    picture.PreserveAspect(true);

    // Under the disc and clear of the pop-ups (whose panels end 310 units under the centre), above
    // the go button.
    Menus::LevelBar& bar = LevelBarBuilder::Build(content, false, {0.5f, 0.5f}, {0.0f, -400.0f});

    // --- The new-world pop-up.
    Engine::RectTransform& popupWorld = MenuWidgets::CreateRect("PopupWorld", content);
    // The pop-up's root fills the content area and only groups the panel; switching the root on or
    // off takes the whole pop-up with it.
    MenuWidgets::Stretch(popupWorld);
    const glm::vec2 worldPanelSize{800.0f, 900.0f};
    Engine::Image& worldPanel =
        CentrePanel("Panel", popupWorld.GetTransform(), worldPanelSize, 140.0f);
    LabelStyle headerStyle;
    headerStyle.fontSize = 72.0f;
    headerStyle.bold = true;
    headerStyle.color = MenuPalette::Gold;
    TopLabel("Header", worldPanel.GetTransform(), "新世界!", headerStyle, 50.0f,
             {worldPanelSize.x - 80.0f, 100.0f});
    LabelStyle bigNameStyle;
    bigNameStyle.fontSize = 120.0f;
    bigNameStyle.bold = true;
    bigNameStyle.shrinkToFit = true;
    bigNameStyle.smallestSize = 40.0f;
    Engine::Text& popupName = TopLabel("WorldNamePopup", worldPanel.GetTransform(), "",
                                       bigNameStyle, 170.0f, {worldPanelSize.x - 80.0f, 150.0f});
    Engine::Image& popupPicture = MenuWidgets::CreateImage(
        "WorldImagePopup", worldPanel.GetTransform(), "icon_home", MenuPalette::Gold);
    // Placed from the panel's bottom, unlike the labels. It reaches 80 + 420 = 500 units up, which
    // is 400 below the top of the 900 high panel, and the name above it ends at 170 + 150 = 320.
    MenuWidgets::Place(*popupPicture.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f},
                       {420.0f, 420.0f});
    popupPicture.PreserveAspect(true);
    popupWorld.Owner().SetActive(false);

    // --- The new-style pop-up: the style's name and attacks over the bonus-card roll.
    Engine::RectTransform& popupStyle = MenuWidgets::CreateRect("PopupStyle", content);
    MenuWidgets::Stretch(popupStyle);
    const glm::vec2 stylePanelSize{860.0f, 1240.0f};
    Engine::Image& stylePanel =
        CentrePanel("Panel", popupStyle.GetTransform(), stylePanelSize, 140.0f);
    // Reuses the header style of the new-world pop-up, so a change to that style shows in both.
    TopLabel("Header", stylePanel.GetTransform(), "新招式!", headerStyle, 40.0f,
             {stylePanelSize.x - 80.0f, 100.0f});
    Engine::Text& styleName = TopLabel("StyleName", stylePanel.GetTransform(), "", bigNameStyle,
                                       150.0f, {stylePanelSize.x - 80.0f, 150.0f});
    Engine::RectTransform& attackRow = MenuWidgets::CreateRect("Items", stylePanel.GetTransform());
    const glm::vec2 slotSize{180.0f, 210.0f};
    // The row covers 320 to 530 units below the panel's top, starting 20 under the style's name.
    MenuWidgets::Place(attackRow, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -320.0f},
                       {stylePanelSize.x - 60.0f, slotSize.y});
    // The distance between neighbouring tile centres: a tile's width plus a gap of 20, so 200. A
    // number n of tiles takes 200n - 20 units, so the 800 unit wide row has room for four at most.
    const float slotStep = slotSize.x + 20.0f;
    std::vector<Engine::Ref<Game::AttackItem>> items;
    for (int i = 0; i < AttackSlots; ++i) {
        // Centres the tiles on the row for odd and even counts alike. Four tiles, for example,
        // would get the factors -1.5, -0.5, 0.5 and 1.5, so x is -300, -100, 100 and 300.
        const float x = (static_cast<float>(i) - (AttackSlots - 1) * 0.5f) * slotStep;
        items.emplace_back(&AttackSlot(attackRow.GetTransform(), i, slotSize, x));
    }
    // The roll fills the panel's lower part, under the attacks and over the claim button.
    Engine::RectTransform& rollArea =
        MenuWidgets::CreateRect("BonusRoll", stylePanel.GetTransform());
    // Both anchors lie on the panel's bottom edge, so the width follows the panel while the height
    // is fixed by the offsets. The area covers 230 to 670 units above the bottom; its top is 1240
    // - 670 = 570 below the panel's top, 40 under the attacks.
    rollArea.AnchorMin({0.0f, 0.0f});
    rollArea.AnchorMax({1.0f, 0.0f});
    rollArea.Pivot({0.5f, 0.0f});
    rollArea.OffsetMin({30.0f, 230.0f});
    rollArea.OffsetMax({-30.0f, 230.0f + 440.0f});
    // A null definition falls back to the running application's assets. That branch needs a
    // current application; a caller passing its own definition does not.
    const Engine::Ref<Menus::BonusGeneratorUI> generator = BonusRollBuilder::Build(
        rollArea.Owner(),
        roll != nullptr ? *roll
                        : BonusRollBuilder::FromAssets(Engine::Application::Current().Assets()));
    const glm::vec2 claimSize{420.0f, 150.0f};
    Engine::Button& claim = MenuWidgets::CreateButton("ClaimButton", stylePanel.GetTransform(),
                                                      "panel", MenuPalette::Go);
    // Covers 50 to 200 units above the panel's bottom, which leaves 30 units below the roll.
    MenuWidgets::Place(*claim.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f},
                       claimSize);
    LabelStyle claimStyle;
    claimStyle.fontSize = 68.0f;
    claimStyle.bold = true;
    MenuWidgets::AddButtonLabel(claim, claimSize, "领取", claimStyle);
    popupStyle.Owner().SetActive(false);

    // --- The way on, above the pop-ups.
    const glm::vec2 goSize{520.0f, 180.0f};
    Engine::Button& go = MenuWidgets::CreateButton("GoButton", content, "panel", MenuPalette::Go);
    // The pivot here is the button's centre, not its lower edge: 300 is the height of its middle,
    // so it covers 210 to 390 units above the bottom.
    MenuWidgets::Place(*go.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 300.0f}, goSize);
    LabelStyle goStyle;
    goStyle.fontSize = 84.0f;
    goStyle.bold = true;
    MenuWidgets::AddButtonLabel(go, goSize, "开始", goStyle);
    go.Owner().SetActive(false);

    // The pop-ups and the claim button are stored as scene objects, the go button as its Button
    // component.
    screen.worldNumber = number;
    screen.worldName = name;
    screen.worldImage = picture;
    screen.bar = bar;
    // The list is moved into the screen, so the local vector must not be used after this line. Its
    // order is the tiles' order from left to right.
    screen.items = std::move(items);
    screen.bonusGenerator = generator;
    screen.popupWorld = popupWorld.Owner();
    screen.popupStyle = popupStyle.Owner();
    screen.claimButton = claim.Owner();
    screen.goButton = go;
    screen.StyleName = styleName;
    screen.worldNamePopup = popupName;
    screen.worldImagePopup = popupPicture;
    // The manager's default fade.
    MenuWidgets::FinishScreen(screen, frame, nullptr, nullptr);
    return screen;
}

}  // namespace Content
