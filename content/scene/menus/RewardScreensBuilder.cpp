/*
 * Builds the chest room, gift, boss reward and offline earnings screens in code, along with the
 * templates for the pieces that fill some of them while the game runs. Each build method creates a
 * screen frame, adds the menu component to its root, lays out the parts, stores references to them
 * in the component's fields and ends with FinishScreen. Templates reach the menus as pointers, so
 * the template objects must outlive the screens. Menu components are added before their fields are
 * filled, which relies on the canvas being inactive during the build, as CreateCanvas leaves it.
 * Parts that take turns on screen are often stacked on the same spot.
 */
#include "content/scene/menus/RewardScreensBuilder.h"

#include <glm/glm.hpp>

#include "content/scene/EffectPresets.h"
#include "content/scene/menus/EndOfFightScreensBuilder.h"
#include "content/scene/menus/LabelStyle.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuTransitions.h"
#include "content/scene/menus/MenuWidgets.h"
#include "content/scene/menus/ScreenFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Menus/BossReward.h"
#include "game/Menus/ChestRoomMenu.h"
#include "game/Menus/Freecoins.h"
#include "game/Menus/GiftMenu.h"
#include "game/Menus/GiftStyleButton.h"
#include "game/Menus/OfflineEarningsMenu.h"
#include "game/Menus/UnlockStyleButton.h"
#include "zandortools/Chestroom/AnimatedCurrency.h"
#include "zandortools/Chestroom/ChestButton.h"
#include "zandortools/Chestroom/ChestroomPanelController.h"
#include "zandortools/Currency/CurrencyAnimator.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace Content {

namespace {

// Three cells and two gaps make 3 × 250 + 2 × 30 = 810 units, which leaves 68 on each side of the
// 946-unit reference width. A larger cell or gap has to stay within that margin.
constexpr glm::vec2 ChestCell{250.0f, 250.0f};
constexpr glm::vec2 ChestSpacing{30.0f, 30.0f};
// Used for both a key's sides and the height of the key row, so the two change together.
constexpr float KeySide = 90.0f;
// The size of a boss reward slot. BuildStyleOffer also derives its text widths from it, although
// the offer itself stretches over whatever holds it.
constexpr glm::vec2 OfferSize{250.0f, 380.0f};
// Screens stack these buttons by adding this height and a gap to the previous top, so a taller
// button pushes the lower ones down.
constexpr glm::vec2 WideButton{560.0f, 150.0f};
constexpr int FreeCoinsBurst = 10;

// Makes a bold label whose size may fall to 40% of the one asked for: 50 can shrink to 20. `live`
// leaves the shrinking to the engine's layout, which suits text the game replaces later, such as a
// "0" price or an empty name. The screen titles pass false because their text is set once here.
// The caller still has to place the rectangle.
Engine::Text& Label(const char* name, Engine::Transform& parent, const char* text, float size,
                    Engine::Color color = MenuPalette::Text, bool live = true) {
    LabelStyle style;
    style.fontSize = size;
    style.bold = true;
    style.color = color;
    style.shrinkToFit = live;
    style.smallestSize = size * 0.4f;
    return MenuWidgets::CreateLabel(name, parent, text, style);
}

// A rectangle hanging `top` units under the top edge of `parent`, centred across it.
void FromTop(Engine::RectTransform& rect, float top, glm::vec2 size, float x = 0.0f) {
    // Canvas y grows upwards, so `top` is negated: 40 puts the rectangle's top edge 40 units below
    // the parent's. With the pivot on the top edge, extra height grows downwards and `top` plus
    // height gives the bottom edge. `x` shifts the rectangle sideways from the centre.
    MenuWidgets::Place(rect, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -top}, size);
}

// Keeps the sprite's proportions, so the rectangle given to a picture is a box it fits inside, not
// its exact shape. Pictures do not catch touches, so an icon on a button lets the tap through to
// it.
Engine::Image& Picture(const char* name, Engine::Transform& parent, const char* sprite,
                       Engine::Color color) {
    Engine::Image& image = MenuWidgets::CreateImage(name, parent, sprite, color);
    image.PreserveAspect(true);
    return image;
}

// Makes a full-width action button centred `top` units below the parent's upper edge. The text
// starts at 66 and may shrink to 28 as it is laid out, so a longer caption set later still has
// room to adapt. `label`, when given, receives a borrowed pointer to the text; callers that never
// change the caption leave it null.
Engine::Button& WideActionButton(const char* name, Engine::Transform& parent, Engine::Color color,
                                 const char* text, float top, Engine::Text** label = nullptr) {
    Engine::Button& button = MenuWidgets::CreateButton(name, parent, "panel", color);
    FromTop(*button.GetRectTransform(), top, WideButton);
    LabelStyle style;
    style.fontSize = 66.0f;
    style.bold = true;
    style.shrinkToFit = true;
    style.smallestSize = 28.0f;
    Engine::Text& text_ = MenuWidgets::AddButtonLabel(button, WideButton, text, style);
    if (label != nullptr) {
        *label = &text_;
    }
    return button;
}

// A video button: the video icon on its left, and the dim mark laid over it while no video is
// ready.
Engine::Button& VideoButton(const char* name, Engine::Transform& parent, const char* text,
                            float top, Engine::SceneObject*& unavailable,
                            Engine::Text** label = nullptr) {
    // The label pointer passes straight through, so it is filled here too when the caller asked
    // for it.
    Engine::Button& button = WideActionButton(name, parent, MenuPalette::Go, text, top, label);
    Engine::Image& icon =
        Picture("VideoIcon", button.GetTransform(), "icon_video", MenuPalette::Text);
    MenuWidgets::Place(*icon.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f},
                       {90.0f, 90.0f});
    // Created after the label and the icon so that it lies over both. It is not a raycast target,
    // so the mark only dims the button and does not by itself stop a tap.
    Engine::Image& mark = MenuWidgets::CreateImage("UnavailableImg", button.GetTransform(), "panel",
                                                   {0.0f, 0.0f, 0.0f, 0.55f});
    MenuWidgets::Stretch(*mark.GetRectTransform());
    // Starts hidden. The caller gets the object through `unavailable`, so whoever holds it can
    // switch the mark on and off.
    mark.Owner().SetActive(false);
    unavailable = &mark.Owner();
    return button;
}

// Makes the body shared by the popups: a backdrop that stops touches, a panel 40 units above the
// centre, and its title. The title covers 40 to 160 units below the panel's top, so the callers
// start their content at 170. The returned transform is the parent for that content, and offsets
// given to FromTop count from the panel's top edge.
Engine::Transform& PopupPanel(const ScreenFrame& frame, glm::vec2 size, const char* title) {
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);
    Engine::Image& panel =
        MenuWidgets::CreateImage("Panel", *frame.content, "panel", MenuPalette::Panel);
    MenuWidgets::Place(*panel.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, size);
    Engine::Text& heading =
        Label("Title", panel.GetTransform(), title, 84.0f, MenuPalette::Gold, false);
    FromTop(*heading.GetRectTransform(), 40.0f, {size.x - 100.0f, 120.0f});
    return panel.GetTransform();
}

// --- Templates

void BuildChest(Engine::SceneObject& root) {
    // No size is set here because the chest takes its cell size from the grid it is placed in.
    // Used elsewhere, it would need a size from its new parent.
    root.AddComponent<Engine::RectTransform>();
    Engine::Transform& parent = root.GetTransform();
    // The only part of the chest that catches touches, and also the graphic the button tints. If
    // it is switched off, taps on the chest no longer have anything to hit.
    Engine::Image& closed =
        MenuWidgets::CreateImage("BgClose", parent, "panel", MenuPalette::PanelLight, true);
    MenuWidgets::Stretch(*closed.GetRectTransform());
    Engine::Image& open =
        MenuWidgets::CreateImage("BgOpen", parent, "panel", {0.45f, 0.36f, 0.12f, 0.95f});
    MenuWidgets::Stretch(*open.GetRectTransform());
    Engine::Image& box = Picture("Box", parent, "icon_chest", MenuPalette::Orange);
    MenuWidgets::Place(*box.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {190.0f, 190.0f});
    // In a 250-unit cell the coin's centre is 125 + 35 = 160 from the bottom, so it spans 105 to
    // 215. The amount below spans 14 to 84, which keeps the two apart.
    Engine::Image& coin = Picture("CurrencyImage", parent, "icon_coin", MenuPalette::Gold);
    MenuWidgets::Place(*coin.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 35.0f},
                       {110.0f, 110.0f});
    Engine::Text& amount = Label("CurrencyText", parent, "+0", 58.0f, MenuPalette::Gold);
    MenuWidgets::Place(*amount.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f},
                       {220.0f, 70.0f});
    // An empty rectangle that only marks where the chest's effect belongs.
    Engine::RectTransform& effect = MenuWidgets::CreateRect("VfxPosition", parent);
    MenuWidgets::Stretch(effect);

    Engine::Button& button = root.AddComponent<Engine::Button>();
    button.TargetGraphic(&closed);
    auto& chest = root.AddComponent<ZandorTools::Chestroom::ChestButton>();
    chest.currencyImage = coin.Owner();
    chest.currencyText = amount;
    chest.vfxPositionTransform = effect.Owner();
    chest.bgCloseImage = closed.Owner();
    chest.bgOpenImage = open.Owner();
    chest.box = box.Owner();
    // The listener outlives this function, so it holds a Ref and checks it on each click. A click
    // that arrives after the chest is gone does nothing.
    const Engine::Ref<ZandorTools::Chestroom::ChestButton> target(&chest);
    button.OnClick().AddListener([target] {
        if (auto* touched = target.Get(); touched != nullptr) {
            touched->PlayerDidTouch();
        }
    });
}

// A key is a faint picture with a gold one on top. The gold one is the toggle's check graphic, so
// switching the toggle on lights the key and switching it off leaves the faint shape showing.
void BuildKey(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    // The key carries its own size because the key row does not stretch its children.
    rect.SizeDelta({KeySide, KeySide});
    Engine::Image& dark =
        Picture("Off", root.GetTransform(), "icon_key", {1.0f, 1.0f, 1.0f, 0.22f});
    MenuWidgets::Stretch(*dark.GetRectTransform());
    Engine::Image& lit = Picture("On", root.GetTransform(), "icon_key", MenuPalette::Gold);
    MenuWidgets::Stretch(*lit.GetRectTransform());
    Engine::Toggle& toggle = root.AddComponent<Engine::Toggle>();
    toggle.CheckGraphic(&lit);
    // The keys only display a count; a tap must not flip them, so the toggle changes from code
    // alone.
    toggle.Interactable(false);
}

// The root has a fixed size of 64 and the picture follows it, so resizing the root resizes the
// coin.
void BuildCoin(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta({64.0f, 64.0f});
    Engine::Image& coin = Picture("Coin", root.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Stretch(*coin.GetRectTransform());
    root.AddComponent<ZandorTools::Chestroom::AnimatedCurrency>().spread = 120.0f;
}

// Stretches over its parent, so the container decides the size. In the 200-unit containers of the
// chest room the star, inset by 18 on each side, gets 164 units.
void BuildTopPrize(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    Engine::Image& card =
        MenuWidgets::CreateImage("Card", root.GetTransform(), "panel", MenuPalette::Calm);
    MenuWidgets::Stretch(*card.GetRectTransform());
    Engine::Image& star = Picture("Star", card.GetTransform(), "icon_star", MenuPalette::Gold);
    MenuWidgets::Stretch(*star.GetRectTransform(), 18.0f);
}

// A style on sale: its card (colour, icon, name), the price with a coin, the bought mark.
void BuildStyleOffer(Engine::SceneObject& root) {
    // The offer fills its slot, but the parts below assume the slot is OfferSize. Measured from
    // the top of its 380 units, the icon takes 24 to 194, the name 200 to 264 and the price band
    // 274 to 364.
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    Engine::Transform& parent = root.GetTransform();
    Engine::Image& colour =
        MenuWidgets::CreateImage("ColorBG", parent, "panel", MenuPalette::PanelLight, true);
    MenuWidgets::Stretch(*colour.GetRectTransform());
    Engine::Image& icon = Picture("Icon", parent, "icon_star", MenuPalette::Text);
    FromTop(*icon.GetRectTransform(), 24.0f, {170.0f, 170.0f});
    Engine::Text& name = Label("StyleName", parent, "", 46.0f);
    FromTop(*name.GetRectTransform(), 200.0f, {OfferSize.x - 20.0f, 64.0f});

    Engine::Image& priceBand =
        MenuWidgets::CreateImage("TextBG", parent, "panel", MenuPalette::Pill);
    MenuWidgets::Place(*priceBand.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f},
                       {OfferSize.x - 30.0f, 90.0f});
    // Groups the coin and the number under one object, so the price can be hidden in one step when
    // the bought mark takes its place in the same band.
    Engine::RectTransform& priceLabel =
        MenuWidgets::CreateRect("PriceLabel", priceBand.GetTransform());
    MenuWidgets::Stretch(priceLabel);
    Engine::Image& coin =
        Picture("Coin", priceLabel.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Place(*coin.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f},
                       {64.0f, 64.0f});
    Engine::Text& price =
        Label("PriceText", priceLabel.GetTransform(), "0", 50.0f, MenuPalette::Gold);
    MenuWidgets::Place(*price.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {30.0f, 0.0f},
                       {150.0f, 80.0f});
    Engine::Text& bought =
        Label("UnlockedLabel", priceBand.GetTransform(), "已购买", 50.0f, MenuPalette::Go);
    MenuWidgets::Stretch(*bought.GetRectTransform());
    // Price and bought mark share the band, so only one of them should be active. An offer starts
    // out as not yet bought.
    bought.Owner().SetActive(false);
    EffectPresets::HitSparks(parent, MenuPalette::Gold).Owner().Name("UnlockFX");

    // ColorBG covers the whole offer and is its only raycast target, so a tap on the icon, name or
    // price still counts as a tap on the card.
    Engine::Toggle& toggle = root.AddComponent<Engine::Toggle>();
    toggle.TargetGraphic(&colour);
    auto& offer = root.AddComponent<Menus::UnlockStyleButton>();
    offer.icon = icon;
    offer.styleName = name;
    offer.priceText = price;
    offer.colorBG = colour;
    offer.textBG = priceBand;
    offer.toggle = toggle;
    offer.priceLabel = priceLabel.Owner();
    offer.UnlockedLabel = bought.Owner();
}

// Like a style offer, this root stretches over its parent and has no size of its own, so either
// template can fill a boss reward slot.
void BuildFreeCoins(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    Engine::Transform& parent = root.GetTransform();
    Engine::Image& background =
        MenuWidgets::CreateImage("Background", parent, "panel", MenuPalette::Orange, true);
    MenuWidgets::Stretch(*background.GetRectTransform());
    Engine::Image& coin = Picture("Coin", parent, "icon_coin", MenuPalette::Gold);
    FromTop(*coin.GetRectTransform(), 40.0f, {170.0f, 170.0f});
    // Only the size is set here; anchors and position stay as CreateLabel left them.
    Label("Text", parent, "免费金币", 46.0f).GetRectTransform()->SizeDelta({220.0f, 64.0f});
    Engine::RectTransform& burst = MenuWidgets::CreateRect("CoinBurst", parent);
    FromTop(burst, 60.0f, {100.0f, 100.0f});
    CurrencyAnimator& coins = burst.Owner().AddComponent<CurrencyAnimator>();
    coins.currencyImgCount = FreeCoinsBurst;
    // The sample coin sits under the object that carries the CurrencyAnimator, apart from the
    // large coin drawn on the card.
    Engine::Image& sample = Picture("Coin", burst.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Stretch(*sample.GetRectTransform());
    Engine::Button& button = root.AddComponent<Engine::Button>();
    button.TargetGraphic(&background);
    root.AddComponent<Menus::Freecoins>();
}

}  // namespace

// The six template getters work alike: a function-local static is created on the first call and
// lives until the program ends. Every call therefore returns the same object, and menus can keep
// its address without owning it.
const Engine::Template& RewardScreensBuilder::ChestTemplate() {
    static const Engine::Template instance("Chest", &BuildChest);
    return instance;
}
const Engine::Template& RewardScreensBuilder::KeyTemplate() {
    static const Engine::Template instance("Key", &BuildKey);
    return instance;
}
const Engine::Template& RewardScreensBuilder::CoinTemplate() {
    static const Engine::Template instance("ChestCoin", &BuildCoin);
    return instance;
}
const Engine::Template& RewardScreensBuilder::TopPrizeTemplate() {
    static const Engine::Template instance("TopPrize", &BuildTopPrize);
    return instance;
}
const Engine::Template& RewardScreensBuilder::StyleOfferTemplate() {
    static const Engine::Template instance("UnlockStyleButton", &BuildStyleOffer);
    return instance;
}
const Engine::Template& RewardScreensBuilder::FreeCoinsTemplate() {
    static const Engine::Template instance("Freecoins", &BuildFreeCoins);
    return instance;
}

// Builds the room as a controller on its own object inside the menu's content, then links the menu
// to that controller. From the top, the title takes 60 to 180, the prize panel 200 to 500 and the
// chest grid 560 to 1370, with keys and buttons from 1410 on. `skins` is passed on without a
// check.
RewardScreensBuilder::ChestRoom RewardScreensBuilder::BuildChestRoom(Engine::Transform& canvas,
                                                                     const Game::SkinData* skins) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("ChestRoomMenu", canvas, true);
    MenuWidgets::CreateBackdrop(frame, {0.05f, 0.03f, 0.12f, 0.92f}, true);
    Menus::ChestRoomMenu& menu = frame.object->AddComponent<Menus::ChestRoomMenu>();

    // The room holds two siblings: the main panel with all the regular content, and the jumping
    // prize. Hiding the main panel therefore does not hide a prize that is in flight.
    Engine::RectTransform& roomRect = MenuWidgets::CreateRect("Chestroom", *frame.content);
    MenuWidgets::Stretch(roomRect);
    Engine::RectTransform& mainRect = MenuWidgets::CreateRect("MainPanel", roomRect.GetTransform());
    MenuWidgets::Stretch(mainRect);
    Engine::Transform& main = mainRect.GetTransform();

    Engine::Text& title = Label("Title", main, "宝箱室", 90.0f, MenuPalette::Gold, false);
    FromTop(*title.GetRectTransform(), 60.0f, {700.0f, 120.0f});

    // The top prize on show.
    Engine::Image& prizePanel =
        MenuWidgets::CreateImage("TopPrizePanel", main, "panel", MenuPalette::Panel);
    FromTop(*prizePanel.GetRectTransform(), 200.0f, {820.0f, 300.0f});
    Engine::Transform& prize = prizePanel.GetTransform();
    Engine::Text& prizeTitle = Label("TopPrizeTitle", prize, "大奖", 60.0f, MenuPalette::Gold);
    MenuWidgets::Place(*prizeTitle.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -24.0f},
                       {300.0f, 80.0f});
    Engine::RectTransform& container = MenuWidgets::CreateRect("TopPrizeContainer", prize);
    MenuWidgets::Place(container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    Engine::Text& prizeName = Label("TopPrizeName", prize, "", 44.0f);
    MenuWidgets::Place(*prizeName.GetRectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 24.0f},
                       {260.0f, 60.0f});
    // The lock and the check mark share one spot, and the check starts hidden, so the panel opens
    // showing the prize as not won. Whoever changes the state must switch both.
    Engine::Image& lock = Picture("TopPrizeNo", prize, "icon_lock", MenuPalette::Text);
    MenuWidgets::Place(*lock.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-50.0f, 0.0f},
                       {130.0f, 130.0f});
    Engine::Image& won = Picture("TopPrizeYes", prize, "icon_check", MenuPalette::Go);
    MenuWidgets::Place(*won.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-50.0f, 0.0f},
                       {130.0f, 130.0f});
    won.Owner().SetActive(false);

    // The chests.
    Engine::RectTransform& grid = MenuWidgets::CreateRect("PrizesPanel", main);
    // 810 units each way, enough for three rows of three. A tenth chest would start a fourth row
    // and run into the key row, which begins 40 units below the grid.
    const glm::vec2 gridSize{ChestCell.x * 3.0f + ChestSpacing.x * 2.0f,
                             ChestCell.y * 3.0f + ChestSpacing.y * 2.0f};
    FromTop(grid, 560.0f, gridSize);
    Engine::GridLayoutGroup& layout = grid.Owner().AddComponent<Engine::GridLayoutGroup>();
    layout.CellSize(ChestCell);
    layout.Spacing(ChestSpacing);
    // Fixes three columns, so the layout does not depend on how many cells would fit the
    // rectangle's width.
    layout.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.ConstraintCount(3);
    layout.ChildAlignment(Engine::TextAnchor::MiddleCenter);

    // The key row.
    Engine::RectTransform& keys = MenuWidgets::CreateRect("KeysPanel", main);
    FromTop(keys, 560.0f + gridSize.y + 40.0f, {600.0f, KeySide});
    // Without forced expansion the keys keep their size and stay together in the middle: three of
    // them take 3 × 90 + 2 × 24 = 318 of the 600 units. With it they would be spread across the
    // row.
    Engine::HorizontalLayoutGroup& row = keys.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing(24.0f);
    row.ChildAlignment(Engine::TextAnchor::MiddleCenter);
    row.ChildForceExpandWidth(false);
    row.ChildForceExpandHeight(false);

    // The same top as the key row, 560 + 810 + 40 = 1410, so the video button covers the keys when
    // both are active. The controller holds both objects and can show them in turn.
    const float buttonsTop = 560.0f + gridSize.y + 40.0f;
    Engine::Text* moreLabel = nullptr;
    Engine::SceneObject* unusedMark = nullptr;
    Engine::Button& more =
        VideoButton("GetMoreKeysButton", main, "GET +3", buttonsTop, unusedMark, &moreLabel);
    unusedMark->Name("NoVideoMark");
    // The controller and the menu both receive this object below, so a change made by one is seen
    // by the other.
    Engine::Image& spinner =
        Picture("MoreKeysLoading", more.GetTransform(), "circle", {1.0f, 1.0f, 1.0f, 0.6f});
    MenuWidgets::Place(*spinner.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f},
                       {80.0f, 80.0f});
    // Shares its place with the close button at 1410 + 150 + 30 = 1590, so only one of the two
    // should be active at a time.
    Engine::Button& noThanks = WideActionButton("NoThanksButton", main, MenuPalette::PanelLight,
                                                "不用了", buttonsTop + WideButton.y + 30.0f);
    Engine::Button& close = WideActionButton("CloseButton", main, MenuPalette::Go, "继续",
                                             buttonsTop + WideButton.y + 30.0f);

    // The prize that jumps out of its chest.
    Engine::RectTransform& jumping =
        MenuWidgets::CreateRect("JumpingTopPrize", roomRect.GetTransform());
    // The same 200 × 200 as TopPrizeContainer, so a prize that stretches over its parent looks
    // equally big in either. Change both sizes together.
    jumping.SizeDelta({200.0f, 200.0f});
    Engine::RectTransform& jumpingContainer =
        MenuWidgets::CreateRect("JumpingTopPrizeContainer", jumping.GetTransform());
    MenuWidgets::Stretch(jumpingContainer);
    EffectPresets::HitSparks(roomRect.GetTransform(), MenuPalette::Gold);

    // Added once the parts exist, so each reference below can be filled straight away.
    auto& panel = roomRect.Owner().AddComponent<ZandorTools::Chestroom::ChestroomPanelController>();
    panel.mainPanel = mainRect.Owner();
    panel.prizesPanel = grid.Owner();
    panel.keysPanel = keys.Owner();
    panel.chestButtonPrefab = &ChestTemplate();
    panel.keyTogglePrefab = &KeyTemplate();
    panel.getMoreKeysButton = more;
    panel.moreKeysLoadingImg = spinner.Owner();
    panel.getMoreKeysText = *moreLabel;
    panel.noThanksButton = noThanks.Owner();
    panel.closeButton = close.Owner();
    panel.animatedCurrencyPrefab = &CoinTemplate();
    // Rises from 0 at time 0 to 1 at time 1, slow at both ends.
    panel.animatedCurrencyCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    panel.topPrizeContainer = container.Owner();
    panel.jumpingTopPrize = jumping.Owner();
    panel.jumpingTopPrizeContainer = jumpingContainer.Owner();
    panel.topPrizePanel = prizePanel.Owner();
    panel.topPrizeYes = won.Owner();
    panel.topPrizeNo = lock.Owner();
    const Engine::Ref<ZandorTools::Chestroom::ChestroomPanelController> target(&panel);
    // Connects a button to one of the controller's methods. The listener copies the Ref and the
    // method pointer, since the locals here are gone by the time of a click, and it does nothing
    // if the controller no longer exists.
    const auto bind = [target](Engine::Button& button,
                               void (ZandorTools::Chestroom::ChestroomPanelController::*action)()) {
        button.OnClick().AddListener([target, action] {
            if (auto* room = target.Get(); room != nullptr) {
                (room->*action)();
            }
        });
    };
    bind(more, &ZandorTools::Chestroom::ChestroomPanelController::GetMoreKeysButtonPushed);
    bind(noThanks, &ZandorTools::Chestroom::ChestroomPanelController::DontWantMoreKeysButtonPushed);
    bind(close, &ZandorTools::Chestroom::ChestroomPanelController::CloseButtonPushed);

    menu.topPrizeSkinPrefab = &TopPrizeTemplate();
    menu.skinData = skins;
    menu.topPrizeName = prizeName;
    menu.moreKeysLoadingImg = spinner.Owner();
    menu.chestroomPanel = panel;
    // Immediate: the room opens and closes with the screen.
    MenuWidgets::FinishScreen(menu, frame, nullptr, nullptr);
    // Returns the menu together with the room object, because the controller lives on the room and
    // not on the menu's root.
    return {&menu, &roomRect.Owner()};
}

// Builds one popup for two kinds of gift. The style and skin containers have the same place and
// size, 310 to 770 below the panel's top, and the menu receives both so it can show the one that
// applies.
Menus::GiftMenu& RewardScreensBuilder::BuildGift(Engine::Transform& canvas,
                                                 const MenuTransitions& transitions,
                                                 const Game::SkinData* skins) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("GiftMenu", canvas, true);
    Menus::GiftMenu& menu = frame.object->AddComponent<Menus::GiftMenu>();
    const glm::vec2 size{820.0f, 1200.0f};
    Engine::Transform& panel = PopupPanel(frame, size, "礼物");

    Engine::Image& gift = Picture("GiftIcon", panel, "icon_gift", MenuPalette::Gold);
    FromTop(*gift.GetRectTransform(), 170.0f, {120.0f, 120.0f});

    // A gifted style.
    Engine::RectTransform& styles = MenuWidgets::CreateRect("FightingStyleContainer", panel);
    FromTop(styles, 310.0f, {420.0f, 460.0f});
    Engine::Image& colour = MenuWidgets::CreateImage("ColorBG", styles.GetTransform(), "panel",
                                                     MenuPalette::PanelLight);
    MenuWidgets::Stretch(*colour.GetRectTransform());
    Engine::Image& icon = Picture("Icon", colour.GetTransform(), "icon_star", MenuPalette::Text);
    FromTop(*icon.GetRectTransform(), 40.0f, {280.0f, 280.0f});
    Engine::Text& styleName = Label("StyleName", colour.GetTransform(), "", 60.0f);
    MenuWidgets::Place(*styleName.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f},
                       {380.0f, 90.0f});
    // The component goes on the card inside the container, so the menu can switch the container as
    // a whole while the card fills in its own icon, name and colour.
    auto& styleCard = colour.Owner().AddComponent<Menus::GiftStyleButton>();
    styleCard.icon = icon;
    styleCard.styleName = styleName;
    styleCard.colorBG = colour;

    // A gifted skin.
    Engine::RectTransform& skinsRect = MenuWidgets::CreateRect("SkinContainer", panel);
    FromTop(skinsRect, 310.0f, {420.0f, 460.0f});
    Engine::Image& skinCard = MenuWidgets::CreateImage("SkinPreviewBg", skinsRect.GetTransform(),
                                                       "panel", MenuPalette::Calm);
    MenuWidgets::Stretch(*skinCard.GetRectTransform());
    Engine::Image& star =
        Picture("SkinIcon", skinCard.GetTransform(), "icon_star", MenuPalette::Gold);
    FromTop(*star.GetRectTransform(), 40.0f, {280.0f, 280.0f});
    Engine::Text& skinName = Label("SkinName", skinCard.GetTransform(), "", 56.0f);
    MenuWidgets::Place(*skinName.GetRectTransform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f},
                       {380.0f, 90.0f});
    // The style container stays active, so the two cards do not overlap before the menu chooses.
    skinsRect.Owner().SetActive(false);

    Engine::Text& unlocked = Label("UnlockedTxt", panel, "已解锁!", 70.0f, MenuPalette::Go);
    FromTop(*unlocked.GetRectTransform(), 790.0f, {600.0f, 100.0f});
    EffectPresets::HitSparks(panel, MenuPalette::Gold).Owner().Name("UnlockFX");

    // VideoButton fills this pointer, so it must run before the pointer is dereferenced for the
    // menu's unavailableImg.
    Engine::SceneObject* mark = nullptr;
    Engine::Button& video = VideoButton("GetGiftButton", panel, "领取", 900.0f, mark);
    Engine::Button& loseIt = WideActionButton("LoseItButton", panel, MenuPalette::PanelLight,
                                              "放弃", 900.0f + WideButton.y + 20.0f);
    // Sits exactly on the video button, 900 below the panel's top. The menu gets both and must
    // keep only one of them active.
    Engine::Button& next =
        WideActionButton("ContinueButton", panel, MenuPalette::Go, "继续", 900.0f);

    menu.fightingStyleContainer = styles.Owner();
    menu.skinContainer = skinsRect.Owner();
    menu.giftStyleBtn = styleCard;
    menu.skinPreviewBgImg = skinCard.Owner();
    menu.skinNameText = skinName;
    menu.unlockedTxt = unlocked.Owner();
    menu.rvBtn = video;
    menu.loseItBtn = loseIt;
    menu.continueBtn = next;
    menu.unavailableImg = *mark;
    menu.skinData = skins;
    MenuWidgets::FinishScreen(menu, frame, transitions.popIn, transitions.popOut);
    return menu;
}

// Builds the popup with three empty slots and gives the menu the templates to fill them. Below the
// panel's top, the slots take 320 to 700, the money warning 720 to 810, the video button 820 to
// 970 and the continue button 990 to 1140, all within the 1200-unit panel.
Menus::BossReward& RewardScreensBuilder::BuildBossReward(Engine::Transform& canvas,
                                                         const MenuTransitions& transitions) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("BossReward", canvas, true);
    Menus::BossReward& menu = frame.object->AddComponent<Menus::BossReward>();
    const glm::vec2 size{880.0f, 1200.0f};
    Engine::Transform& panel = PopupPanel(frame, size, "首领奖励");

    Engine::Image& trophy = Picture("Trophy", panel, "icon_trophy", MenuPalette::Gold);
    FromTop(*trophy.GetRectTransform(), 170.0f, {120.0f, 120.0f});
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform& slot =
            MenuWidgets::CreateRect("Slot" + std::to_string(i + 1), panel);
        // The middle slot is centred and its neighbours sit 250 + 24 = 274 units to either side: x
        // is -274, 0 and 274. The row is 798 wide and leaves 41 units to each edge of the 880-unit
        // panel.
        FromTop(slot, 320.0f, OfferSize, (static_cast<float>(i) - 1.0f) * (OfferSize.x + 24.0f));
        menu.slots.emplace_back(slot.Owner());
    }
    Engine::Text& poor = Label("NotEnoughMoney", panel, "金币不足", 64.0f, MenuPalette::Danger);
    FromTop(*poor.GetRectTransform(), 720.0f, {600.0f, 90.0f});
    // The warning stays hidden until something activates it through the menu's notEnoughMoney.
    poor.Owner().SetActive(false);

    Engine::SceneObject* mark = nullptr;
    Engine::Text* payout = nullptr;
    Engine::Button& video = VideoButton("MoneyRVButton", panel, "+0", 820.0f, mark, &payout);
    // Mirrors the video icon, with the same 24-unit inset on the opposite side, so the amount
    // stands between the two.
    Engine::Image& coin = Picture("Coin", video.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Place(*coin.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f},
                       {80.0f, 80.0f});
    Engine::Button& next = WideActionButton("ContinueButton", panel, MenuPalette::Calm, "继续",
                                            820.0f + WideButton.y + 20.0f);

    menu.unlockStyleButtonPrefab = &StyleOfferTemplate();
    menu.FreecoinsPrefab = &FreeCoinsTemplate();
    menu.moneyRVText = *payout;
    // The menu takes the buttons' objects here, while the gift menu takes the Button components.
    menu.moneyRVBtn = video.Owner();
    menu.continueBtn = next.Owner();
    menu.moneyRVBtnUnavailableImg = *mark;
    menu.notEnoughMoney = poor.Owner();
    MenuWidgets::FinishScreen(menu, frame, transitions.popIn, transitions.popOut);
    return menu;
}

// Adds only a note to the common popup and leaves the reward part to the builder of the
// end-of-fight screens. Changes to that shared panel therefore show up here as well.
Menus::OfflineEarningsMenu& RewardScreensBuilder::BuildOfflineEarnings(
    Engine::Transform& canvas, const MenuTransitions& transitions, Engine::AssetRegistry& assets) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("OfflineEarningsMenu", canvas, true);
    Menus::OfflineEarningsMenu& menu = frame.object->AddComponent<Menus::OfflineEarningsMenu>();
    const glm::vec2 size{880.0f, 1300.0f};
    Engine::Transform& panel = PopupPanel(frame, size, "离线收益");
    Engine::Text& note = Label("Note", panel, "你不在的时候赚到了", 50.0f);
    FromTop(*note.GetRectTransform(), 170.0f, {760.0f, 80.0f});
    Engine::Button* decline = nullptr;
    // The menu keeps the returned multiplier as its link to the panel, so this must be set before
    // the screen is used.
    menu.rewardMultiplier =
        EndOfFightScreensBuilder::BuildRewardPanel(panel, assets, 300.0f, true, decline);
    MenuWidgets::FinishScreen(menu, frame, transitions.popIn, transitions.popOut);
    return menu;
}

}  // namespace Content
