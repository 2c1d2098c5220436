/*
 * Assembles the shop screen from engine widgets and wires them into the components that run it.
 * Build lays out the panel, the tab strip, the page area and the unlock buttons, but makes no tab,
 * page or cell itself: UIShopController receives the page data, the two parents and the tab and
 * page templates, and the page template in turn names the cell template. PagesOf derives the page
 * data from the skin lists once per build. The templates are function-local statics handed on by
 * address, so those addresses stay valid for the whole run. Creation order matters within a
 * parent, because later siblings draw over earlier ones.
 */
#include "content/scene/menus/ShopScreenBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "content/scene/ShopPictures.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/UIEquippableIfPurchased.h"
#include "game/Menus/UIWatchRVIfUnpurchased.h"
#include "zandortools/PivraManager/RewardedButtonSwitchSprite.h"
#include "zandortools/Shop/UIRenderTexture.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace Content {

namespace {

// Three columns need 3 × 264 + 2 × 22 = 836 units of width. A page narrower than that would have
// its outer cells cut by the viewport's mask, so a change to the cell, the gap or the column count
// has to be checked against the panel's width.
constexpr glm::vec2 CellSize{264.0f, 264.0f};
constexpr float CellGap = 22.0f;
constexpr int Columns = 3;
constexpr float PanelHeight = 1300.0f;
constexpr float TabsHeight = 150.0f;
// Space kept free at the panel's bottom for the unlock buttons. The buttons are 40 shorter than
// this (150), and the page area starts 10 above it, at 200.
constexpr float UnlockBandHeight = 190.0f;
constexpr Engine::Color PictureBack{0.80f, 0.84f, 0.92f, 1.0f};
constexpr Engine::Color Dim{0.05f, 0.05f, 0.10f, 0.55f};
constexpr Engine::Color TabSelected{1.0f, 0.80f, 0.18f, 1.0f};
constexpr Engine::Color TabUnselected{0.20f, 0.22f, 0.32f, 1.0f};

// --- One cell: picture, purchase state, video progress, worn tick, roulette frame.
void BuildCell(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>().SizeDelta(CellSize);
    // Sits on the cell's root, so it is the lowest layer of the cell and also the graphic the
    // button targets. The parts created below are children and draw over it.
    Engine::Image& background =
        MenuWidgets::AddImage(root, "panel_small", MenuPalette::PanelLight, true);
    Engine::Button& button = root.AddComponent<Engine::Button>();
    button.TargetGraphic(&background);
    Engine::Transform& parent = root.GetTransform();

    Engine::RectTransform& pictureRect = MenuWidgets::CreateRect("Picture", parent);
    MenuWidgets::Stretch(pictureRect, 12.0f);
    Engine::RawImage& picture = pictureRect.Owner().AddComponent<Engine::RawImage>();
    picture.Color(Engine::Color::White());
    picture.RaycastTarget(false);
    // Behind the picture, in case the renderer has not drawn it yet.
    Engine::Image& pictureBack =
        MenuWidgets::CreateImage("PictureBack", parent, "panel_small", PictureBack);
    MenuWidgets::Stretch(*pictureBack.GetRectTransform(), 12.0f);
    // The back is created after the picture and would cover it; index 0 moves it in front of the
    // picture in the sibling order, which puts it underneath on screen.
    pictureBack.GetTransform().SetSiblingIndex(0);

    // Created after the picture, so its half-transparent dim darkens it. The padlock is a child of
    // this frame, so hiding the frame hides both at once.
    Engine::Image& unpurchased =
        MenuWidgets::CreateImage("UnpurchasedFrame", parent, "panel_small", Dim);
    MenuWidgets::Stretch(*unpurchased.GetRectTransform(), 12.0f);
    Engine::Image& padlock = MenuWidgets::CreateImage("Padlock", unpurchased.GetTransform(),
                                                      "icon_lock", MenuPalette::Text);
    MenuWidgets::Place(*padlock.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f},
                       {60.0f, 60.0f});

    // The strip for items unlocked by videos. The icon, the two numbers, the slash and the
    // progress bar are its children, so switching this one object off removes the whole count.
    Engine::Image& counter =
        MenuWidgets::CreateImage("RvCounter", parent, "panel_small", MenuPalette::Backdrop);
    MenuWidgets::BottomBand(*counter.GetRectTransform(), 70.0f, 14.0f, 14.0f);
    Engine::Image& bar =
        MenuWidgets::CreateImage("RvProgress", counter.GetTransform(), "white", MenuPalette::Go);
    MenuWidgets::BottomBand(*bar.GetRectTransform(), 10.0f, 4.0f, 8.0f);
    // The fill amount shows the share of videos seen, and it is read only for the Filled type. The
    // bar starts empty, in step with the "0" of the label.
    bar.ImageType(Engine::Image::Type::Filled);
    bar.FillMethod(Engine::Image::Method::Horizontal);
    bar.FillAmount(0.0f);
    Engine::Image& videoIcon = MenuWidgets::CreateImage("VideoIcon", counter.GetTransform(),
                                                        "icon_video", MenuPalette::Text);
    MenuWidgets::Place(*videoIcon.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 4.0f},
                       {56.0f, 48.0f});
    LabelStyle countStyle;
    countStyle.fontSize = 40.0f;
    countStyle.bold = true;
    countStyle.shrinkToFit = true;
    Engine::Text& seen = MenuWidgets::CreateLabel("Seen", counter.GetTransform(), "0", countStyle);
    // Pivoted on its right edge, as the total is on its left, so the digits grow away from the
    // slash. Measured from the strip's centre, the seen count covers -50 to 20, the slash 21 to 51
    // and the total 52 to 122. The group sits right of centre for the icon's sake: the strip is
    // 264 - 2 × 14 = 236 wide, the icon ends 12 + 56 = 68 from its left edge, and the seen count
    // begins at 118 - 50 = 68.
    MenuWidgets::Place(*seen.GetRectTransform(), {0.5f, 0.5f}, {1.0f, 0.5f}, {20.0f, 4.0f},
                       {70.0f, 56.0f});
    seen.Alignment(Engine::TextAnchor::MiddleRight);
    Engine::Text& slash =
        MenuWidgets::CreateLabel("Slash", counter.GetTransform(), "/", countStyle);
    MenuWidgets::Place(*slash.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {36.0f, 4.0f},
                       {30.0f, 56.0f});
    Engine::Text& total =
        MenuWidgets::CreateLabel("Total", counter.GetTransform(), "1", countStyle);
    MenuWidgets::Place(*total.GetRectTransform(), {0.5f, 0.5f}, {0.0f, 0.5f}, {52.0f, 4.0f},
                       {70.0f, 56.0f});
    total.Alignment(Engine::TextAnchor::MiddleLeft);

    Engine::Image& spinner = MenuWidgets::CreateImage("Loading", parent, "ring", MenuPalette::Text);
    MenuWidgets::Place(*spinner.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {90.0f, 90.0f});
    // The spinner, the worn tick and the roulette frame start hidden, so a new cell shows none of
    // them until a component switches them on. The dim and the video count are left active here.
    spinner.Owner().SetActive(false);

    Engine::Image& equipped =
        MenuWidgets::CreateImage("EquippedFrame", parent, "circle", MenuPalette::Go);
    MenuWidgets::Place(*equipped.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {6.0f, -6.0f},
                       {66.0f, 66.0f});
    Engine::Image& tick =
        MenuWidgets::CreateImage("Tick", equipped.GetTransform(), "icon_check", MenuPalette::Text);
    MenuWidgets::Stretch(*tick.GetRectTransform(), 12.0f);
    equipped.Owner().SetActive(false);

    Engine::Image& selected =
        MenuWidgets::CreateImage("SelectedFrame", parent, "panel_outline", MenuPalette::Gold);
    // A negative inset: the frame reaches 6 units beyond the cell on each side. Two neighbouring
    // frames would still be 22 - 6 - 6 = 10 units apart, so the gap between cells must stay above
    // 12 to keep them from touching.
    MenuWidgets::Stretch(*selected.GetRectTransform(), -6.0f);
    selected.Owner().SetActive(false);

    // Four components share the root and divide the cell between them: selection, purchase state,
    // worn state and picture. The first two are given the same button. Each gets its parts by
    // reference here, so a widget that is renamed or moved under another parent needs no change in
    // them.
    auto& cell = root.AddComponent<ZandorTools::Shop::UIShopItem>();
    cell.button = button;
    cell.selectedFrame = selected.Owner();
    auto& purchase = root.AddComponent<Menus::UIWatchRVIfUnpurchased>();
    purchase.button = button;
    purchase.loadingImg = spinner.Owner();
    purchase.unpurchasedFrame = unpurchased.Owner();
    purchase.rvCounter = counter.Owner();
    purchase.seenRVsText = seen;
    purchase.totalRVsText = total;
    purchase.rvProgress = bar;
    auto& equip = root.AddComponent<Menus::UIEquippableIfPurchased>();
    equip.equippedFrame = equipped.Owner();
    auto& pictureView = root.AddComponent<ZandorTools::Shop::UIRenderTexture>();
    pictureView.images.emplace_back(picture);
}

// The static is built on the first call and the same object is returned afterwards. BuildPage
// stores its address in the page, which is why it must not become a local or a temporary.
const Engine::Template& CellTemplate() {
    static const Engine::Template instance("ShopCell", &BuildCell);
    return instance;
}

// --- One page: a clipped vertical scroll of cells in three columns.
void BuildPage(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    MenuWidgets::Stretch(rect);
    // Has to be added before the page component is wired below, which looks it up on the root to
    // fill canvasGroup.
    root.AddComponent<Engine::AlphaGroup>();
    Engine::ScrollRect& scroll = root.AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& viewport = MenuWidgets::CreateRect("Viewport", root.GetTransform());
    MenuWidgets::Stretch(viewport);
    // Clips the cells to the page area; without it, rows scrolled out of view would show over the
    // tabs and the unlock buttons.
    viewport.Owner().AddComponent<Engine::RectMask2D>();
    // Drags start anywhere on the page, not only on the cells.
    Engine::Image& catcher = viewport.Owner().AddComponent<Engine::Image>();
    // Fully transparent but still a raycast target, so a drag that begins in a gap between cells
    // or under the last row reaches the scroll.
    catcher.Color({0.0f, 0.0f, 0.0f, 0.0f});
    catcher.RaycastTarget(true);
    Engine::RectTransform& content = MenuWidgets::CreateRect("Content", viewport.GetTransform());
    // Stretched across the viewport and hung from its top edge. With the pivot at the top as well,
    // a change of height moves only the lower edge, so the first row stays in place as rows are
    // added.
    content.AnchorMin({0.0f, 1.0f});
    content.AnchorMax({1.0f, 1.0f});
    content.Pivot({0.5f, 1.0f});
    content.AnchoredPosition({0.0f, 0.0f});
    // One row of height to start with. The size fitter replaces it with the grid's preferred
    // height: seven items make three rows, 3 × 264 + 2 × 22 = 836. The scroll range follows from
    // that height, so removing the fitter would leave the lower rows out of reach.
    content.SizeDelta({0.0f, CellSize.y});
    Engine::GridLayoutGroup& grid = content.Owner().AddComponent<Engine::GridLayoutGroup>();
    grid.CellSize(CellSize);
    grid.Spacing({CellGap, CellGap});
    grid.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.ConstraintCount(Columns);
    grid.ChildAlignment(Engine::TextAnchor::UpperCenter);
    content.Owner().AddComponent<Engine::ContentSizeFitter>().VerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.Viewport(&viewport);
    scroll.Content(&content);
    scroll.Horizontal(false);
    scroll.Vertical(true);
    scroll.Movement(Engine::ScrollRect::MovementType::Clamped);

    auto& page = root.AddComponent<ZandorTools::Shop::UIShopPage>();
    page.canvasGroup = root.GetComponent<Engine::AlphaGroup>();
    page.scrollRect = scroll;
    page.viewport = viewport;
    page.content = content;
    page.shopItemPrefab = &CellTemplate();
}

const Engine::Template& PageTemplate() {
    static const Engine::Template instance("ShopPage", &BuildPage);
    return instance;
}

// --- One tab: a coloured tab that stands taller while selected, its title and its badge.
void BuildTab(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    // Covers the whole tab, including the top fifth that the coloured background leaves free, so a
    // tap there counts too. The visible background is a separate child, because its height and
    // colour change with the selection.
    Engine::Image& catcher = root.AddComponent<Engine::Image>();
    catcher.Color({0.0f, 0.0f, 0.0f, 0.0f});
    catcher.RaycastTarget(true);
    Engine::Button& button = root.AddComponent<Engine::Button>();
    button.TargetGraphic(&catcher);
    Engine::Image& background =
        MenuWidgets::CreateImage("Background", root.GetTransform(), "panel_small", TabUnselected);
    Engine::RectTransform& backRect = *background.GetRectTransform();
    backRect.AnchorMin({0.0f, 0.0f});
    // Anchored to the lower 80% of the tab: in the 150-high strip that is 120 units, with 30 left
    // above for the selected tab to grow into.
    backRect.AnchorMax({1.0f, 0.8f});
    backRect.SizeDelta({0.0f, 0.0f});
    backRect.AnchoredPosition({0.0f, 0.0f});
    LabelStyle titleStyle;
    titleStyle.fontSize = 40.0f;
    titleStyle.bold = true;
    titleStyle.shrinkToFit = true;
    Engine::Text& title =
        MenuWidgets::CreateLabel("Title", background.GetTransform(), "", titleStyle);
    MenuWidgets::Stretch(*title.GetRectTransform(), 8.0f);
    Engine::Image& badge =
        MenuWidgets::CreateImage("Notification", root.GetTransform(), "badge", MenuPalette::Text);
    // Centred 18 in from the right edge and 24 below the top, so the 48-unit badge just touches
    // the tab's top edge and reaches 6 units past its right side.
    MenuWidgets::Place(*badge.GetRectTransform(), {1.0f, 1.0f}, {0.5f, 0.5f}, {-18.0f, -24.0f},
                       {48.0f, 48.0f});
    badge.Owner().SetActive(false);

    auto& tab = root.AddComponent<ZandorTools::Shop::UIShopTab>();
    tab.button = button;
    tab.background = background;
    tab.title = title;
    tab.notif = badge.Owner();
    // The title needs contrast in both states: dark ink on the yellow of the selected tab, light
    // text on the dark unselected one. Change the background and content colours in pairs.
    tab.backgroundSelectedColor = TabSelected;
    tab.backgroundUnselectedColor = TabUnselected;
    tab.contentSelectedColor = MenuPalette::Ink;
    tab.contentUnselectedColor = MenuPalette::Text;
}

const Engine::Template& TabTemplate() {
    static const Engine::Template instance("ShopTab", &BuildTab);
    return instance;
}

// Turns the skin lists into one page per slot, in the order of the table below, which is therefore
// also the order of the tabs. The pages hold their own lists of item pointers, so an item added to
// `skins` after the build does not appear in the shop.
std::vector<ZandorTools::Shop::ShopPageData> PagesOf(const Game::SkinData* skins) {
    std::vector<ZandorTools::Shop::ShopPageData> pages;
    if (skins == nullptr) {
        return pages;
    }
    // Pairs each title with a pointer to its list, so no list is copied. The size is written out:
    // with fewer than six entries the rest would be null pointers, which the loop dereferences, so
    // change the 6 together with the table.
    const std::array<std::pair<const char*, const std::vector<Game::SkinDataObject*>*>, 6> slots = {
        {
            {"帽子", &skins->hatDataObjects},
            {"上衣", &skins->shirtsDataObjects},
            {"裤子", &skins->pantsDataObjects},
            {"手套", &skins->glovesDataObjects},
            {"腰带", &skins->beltDataObjects},
            {"鞋子", &skins->shoesDataObjects},
        }};
    for (const auto& [title, list] : slots) {
        ZandorTools::Shop::ShopPageData page;
        page.title = title;
        for (Game::SkinDataObject* item : *list) {
            // Null entries are dropped here, so the code that fills the cells gets real items. A
            // list holding nothing but nulls thus counts as empty and gets no page.
            if (item != nullptr) {
                page.items.push_back(item);
            }
        }
        // A slot without items has no page: its tab could sell nothing.
        if (!page.items.empty()) {
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

// The coin unlock (left) and the video unlock (right).
void BuildUnlockButtons(Engine::Transform& panel, Menus::ShopMenu& menu) {
    // Both buttons hang in one band, which the menu receives as unlockButtons, so they can be
    // shown or hidden together. They are 400 wide and pinned to opposite ends, so the band must be
    // at least 800 wide to keep them apart.
    Engine::RectTransform& band = MenuWidgets::CreateRect("UnlockButtons", panel);
    MenuWidgets::BottomBand(band, UnlockBandHeight - 40.0f, 30.0f, 40.0f);
    const glm::vec2 size{400.0f, UnlockBandHeight - 40.0f};

    Engine::Button& coins = MenuWidgets::CreateButton("MoneyUnlockButton", band.GetTransform(),
                                                      "panel", MenuPalette::Gold);
    MenuWidgets::Place(*coins.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Image& coinIcon =
        MenuWidgets::CreateImage("CoinIcon", coins.GetTransform(), "icon_coin", MenuPalette::Text);
    MenuWidgets::Place(*coinIcon.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f},
                       {96.0f, 96.0f});
    LabelStyle priceStyle;
    priceStyle.fontSize = 72.0f;
    priceStyle.bold = true;
    priceStyle.color = MenuPalette::Ink;
    priceStyle.outline = false;
    priceStyle.shrinkToFit = true;
    // "75" is only the text before the menu writes a price through moneyUnlockPriceText. The label
    // starts at 140, clear of the coin that ends at 34 + 96 = 130, and shrinks a long price to fit
    // 240 units.
    Engine::Text& price = MenuWidgets::CreateLabel("Price", coins.GetTransform(), "75", priceStyle);
    MenuWidgets::Place(*price.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {140.0f, 0.0f},
                       {240.0f, 110.0f});
    Engine::Image& badge =
        MenuWidgets::CreateImage("Notification", coins.GetTransform(), "badge", MenuPalette::Text);
    MenuWidgets::Place(*badge.GetRectTransform(), {1.0f, 1.0f}, {0.5f, 0.5f}, {-20.0f, -20.0f},
                       {60.0f, 60.0f});
    badge.Owner().SetActive(false);

    Engine::Button& video =
        MenuWidgets::CreateButton("RvUnlockButton", band.GetTransform(), "panel", MenuPalette::Go);
    MenuWidgets::Place(*video.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Image& videoIcon =
        MenuWidgets::AddButtonIcon(video, "icon_video", MenuPalette::Text, 96.0f);
    // Replaces the placement AddButtonIcon gave it: the icon moves to the left end and ends at 34
    // + 104 = 138, which leaves the label its space from 150 on.
    MenuWidgets::Place(*videoIcon.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f},
                       {104.0f, 96.0f});
    LabelStyle videoStyle;
    videoStyle.fontSize = 56.0f;
    videoStyle.bold = true;
    videoStyle.shrinkToFit = true;
    Engine::Text& videoLabel =
        MenuWidgets::CreateLabel("Label", video.GetTransform(), "免费解锁", videoStyle);
    MenuWidgets::Place(*videoLabel.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {150.0f, 0.0f},
                       {230.0f, 110.0f});
    auto& rewarded = video.Owner()
                         .AddComponent<ZandorTools::PivraManager::Advertisements::RewardedButtons::
                                           RewardedButtonSwitchSprite>();
    rewarded.rewardedPlacement = Menus::ShopMenu::UnlockRandomPlacement;
    rewarded.button = video;
    rewarded.image = videoIcon;
    // Both states use the same sprite and the rotation is off, so this icon looks the same whether
    // or not a video is ready.
    rewarded.spriteVideoAvailable = videoIcon.Sprite();
    rewarded.spriteVideoNotAvailable = videoIcon.Sprite();
    rewarded.rotateVideoNotAvailable = false;

    menu.unlockButtons = band.Owner();
    menu.moneyUnlockButton = coins;
    menu.moneyUnlockPriceText = price;
    menu.moneyButtonNotif = badge.Owner();
    menu.rvUnlockButton = video;
    menu.rvUnlockRewarded = rewarded;
}

}  // namespace

// Builds the screen under `canvas` and returns its menu component, which belongs to the new scene
// object and not to the caller. `skins` may be null: the pictures are skipped, PagesOf returns no
// pages, and the panel and its buttons are still built. It is not const because
// ShopPictures::Assign takes a mutable reference.
Menus::ShopMenu& ShopScreenBuilder::Build(Engine::Transform& canvas,
                                          const MenuTransitions& transitions, Game::SkinData* skins,
                                          Engine::AssetRegistry& assets) {
    if (skins != nullptr) {
        ShopPictures::Assign(*skins, assets);
    }
    const ScreenFrame frame = MenuWidgets::CreateScreen("ShopMenu", canvas, true);

    Engine::Image& panel =
        MenuWidgets::CreateImage("Panel", *frame.content, "panel", MenuPalette::Panel, true);
    MenuWidgets::BottomBand(*panel.GetRectTransform(), PanelHeight, 10.0f, 16.0f);

    Engine::RectTransform& shopRoot = MenuWidgets::CreateRect("Shop", panel.GetTransform());
    MenuWidgets::Stretch(shopRoot);
    Engine::RectTransform& tabs = MenuWidgets::CreateRect("Tabs", shopRoot.GetTransform());
    tabs.AnchorMin({0.0f, 1.0f});
    tabs.AnchorMax({1.0f, 1.0f});
    tabs.Pivot({0.5f, 1.0f});
    // The strip lies 24 to 174 below the panel's top, 150 high. The page area starts at 194,
    // leaving 20 between them, and both keep the same 24 at the sides so that their edges line up.
    tabs.OffsetMin({24.0f, -TabsHeight - 24.0f});
    tabs.OffsetMax({-24.0f, -24.0f});
    auto& row = tabs.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing(10.0f);
    // The row sets the size of its tabs, which is why the tab template gives none. They share the
    // width equally: six tabs in a row 950 wide get (950 - 5 × 10) / 6 = 150 each, and fewer tabs
    // become wider.
    row.ChildControlWidth(true);
    row.ChildControlHeight(true);
    row.ChildForceExpandWidth(true);
    row.ChildForceExpandHeight(true);
    Engine::RectTransform& pages = MenuWidgets::CreateRect("Pages", shopRoot.GetTransform());
    MenuWidgets::Stretch(pages);
    // In the 1300-high panel this leaves 1300 - 200 - 194 = 906 for a page: three full rows (836)
    // and the top of a fourth, a hint that the page scrolls.
    pages.OffsetMin({24.0f, UnlockBandHeight + 10.0f});
    pages.OffsetMax({-24.0f, -TabsHeight - 44.0f});

    // The switcher is added first because the controller is given a reference to it below.
    auto& switcher = shopRoot.Owner().AddComponent<ZandorTools::Shop::UIShopTabAndPageSwitcher>();
    auto& controller = shopRoot.Owner().AddComponent<ZandorTools::Shop::UIShopController>();
    controller.pagesData = PagesOf(skins);
    controller.tabsParent = tabs;
    controller.pagesParent = pages;
    controller.tabPrefab = &TabTemplate();
    controller.pagePrefab = &PageTemplate();
    controller.tabAndPageSwitcher = switcher;

    const float closeSize = 120.0f;
    Engine::Button& close =
        MenuWidgets::CreateButton("CloseButton", *frame.content, "circle", MenuPalette::Danger);
    // The button stands above the panel, not on it. The 10 repeats the panel's bottom margin, so
    // the panel's top is at 1310, the button's centre at 1310 + 60 + 20 = 1390 and its lower edge
    // at 1330. Change that margin in both places.
    MenuWidgets::Place(*close.GetRectTransform(), {1.0f, 0.0f}, {1.0f, 0.5f},
                       {-30.0f, PanelHeight + 10.0f + closeSize * 0.5f + 20.0f},
                       {closeSize, closeSize});
    MenuWidgets::AddButtonIcon(close, "icon_cross", MenuPalette::Text, closeSize * 0.55f);

    LabelStyle titleStyle;
    titleStyle.fontSize = 84.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Gold;
    Engine::Text& title = MenuWidgets::CreateLabel("Title", *frame.content, "商店", titleStyle);
    // At the top of the screen, clear of the fighter shown between it and the panel.
    MenuWidgets::Place(*title.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f},
                       {400.0f, 120.0f});

    auto& menu = frame.object->AddComponent<Menus::ShopMenu>();
    menu.shopController = controller;
    menu.closeShopButton = close;
    menu.skinData = skins;
    // Needs the menu component to exist already, since it stores the band, the buttons, the price
    // and the badge in it. FinishScreen follows once these fields are set.
    BuildUnlockButtons(panel.GetTransform(), menu);
    MenuWidgets::FinishScreen(menu, frame, transitions.slideIn, transitions.slideOut);
    return menu;
}

}  // namespace Content
