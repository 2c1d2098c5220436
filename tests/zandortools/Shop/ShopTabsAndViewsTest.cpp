/*
 * Builds small shop hierarchies in code and checks how tabs, pages and item cells behave as frames
 * pass. The builder functions wire up a cell, a page and a tab; BuildShop hands the page and tab
 * builders to the controller as templates, and each page carries the cell template. Tests then
 * drive the result through button presses, direct selection or cost changes, and read back active
 * flags, alpha and texts. Timing is counted in frames of 1/60 s, so the frame counts and the fade
 * length have to be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/zandortools/ItemMaster/ItemStoreTest.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"
#include "zandortools/Shop/ShopItem.h"
#include "zandortools/Shop/UIPurchasable.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace {

using namespace ZandorTools::Shop;
using ZandorTools::ItemMaster::PurchaseMode;

// The RectTransform is added here because callers fetch it from the returned object straight away,
// as BuildPage does for its content.
Engine::SceneObject& Child(const char* name, Engine::Transform& parent) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
    object.AddComponent<Engine::RectTransform>();
    return object;
}

// A cell with a purchase view and its video counter.
void BuildCell(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>().SizeDelta({100.0f, 100.0f});
    root.AddComponent<Engine::Button>();
    auto& view = root.AddComponent<UIPurchasable>();
    Engine::SceneObject& counter = Child("Counter", root.GetTransform());
    // The two texts and the bar are children of this object, so switching it off hides the whole
    // video display at once.
    view.rvCounter = counter;
    view.seenRVsText = Child("Seen", counter.GetTransform()).AddComponent<Engine::Text>();
    view.totalRVsText = Child("Total", counter.GetTransform()).AddComponent<Engine::Text>();
    Engine::Image& bar = Child("Bar", counter.GetTransform()).AddComponent<Engine::Image>();
    bar.ImageType(Engine::Image::Type::Filled);
    view.rvProgress = bar;
    view.unpurchasedFrame = Child("Unbought", root.GetTransform());
    view.purchasedFrame = Child("Bought", root.GetTransform());
    root.AddComponent<UIShopItem>();
}

void BuildPage(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::AlphaGroup>();
    auto& page = root.AddComponent<UIShopPage>();
    page.content = Child("Content", root.GetTransform()).GetComponent<Engine::RectTransform>();
    // Static because the page keeps only the template's address, which must stay valid after this
    // function returns.
    static const Engine::Template cell("Cell", &BuildCell);
    page.shopItemPrefab = &cell;
}

void BuildTab(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Button>();
    root.AddComponent<UIShopTab>();
}

class ShopTabsAndViewsTest : public ItemMasterTesting::ItemStoreTest {
protected:
    // A shop of two pages of two items each, built and started.
    void BuildShop() {
        Engine::SceneObject& root = Engine::SceneObject::Create("Shop");
        // Kept inactive while the parents, templates and page data are filled in, so that start-up
        // on activation finds them all in place.
        root.SetActive(false);
        root.AddComponent<Engine::RectTransform>();
        switcher = &root.AddComponent<UIShopTabAndPageSwitcher>();
        controller = &root.AddComponent<UIShopController>();
        controller->tabsParent =
            Child("Tabs", root.GetTransform()).GetComponent<Engine::RectTransform>();
        controller->pagesParent =
            Child("Pages", root.GetTransform()).GetComponent<Engine::RectTransform>();
        static const Engine::Template tab("Tab", &BuildTab);
        static const Engine::Template page("Page", &BuildPage);
        controller->tabPrefab = &tab;
        controller->pagePrefab = &page;
        for (int p = 0; p < 2; ++p) {
            ShopPageData data;
            data.title = "Page " + std::to_string(p);
            for (int i = 0; i < 2; ++i) {
                // The page and item numbers together keep the ids distinct across pages, from
                // "item-0-0" to "item-1-1".
                const std::string id = "item-" + std::to_string(p) + "-" + std::to_string(i);
                data.items.push_back(&MakeItem<ShopItem>(id, id));
            }
            controller->pagesData.push_back(data);
        }
        // Subscribed before activation so that the selection of the start tab is counted too.
        controller->OnTabClicked().AddListener([this](UIShopTab&) { ++clicks; });
        root.SetActive(true);
        Frames(1);
    }
    // Valid only after BuildShop, with an index below the number of pairs; neither the index nor
    // the reference is checked.
    UIShopTab& TabAt(size_t i) { return *switcher->tabsAndPages[i].tab.Get(); }
    UIShopPage& PageAt(size_t i) { return *switcher->tabsAndPages[i].page.Get(); }

    UIShopTabAndPageSwitcher* switcher = nullptr;
    UIShopController* controller = nullptr;
    // Counts tab events from the controller, whether they come from start-up, a press or a Select
    // call.
    int clicks = 0;
};

TEST_F(ShopTabsAndViewsTest, TheStartTabIsSelectedAndItsPageShown) {
    BuildShop();
    ASSERT_EQ(switcher->tabsAndPages.size(), 2u);
    // 15 frames are 0.25 s, longer than a complete switch, so the start page has settled.
    Frames(15);
    EXPECT_TRUE(TabAt(0).Selected());
    EXPECT_FALSE(TabAt(1).Selected());
    EXPECT_TRUE(PageAt(0).Owner().ActiveSelf());
    EXPECT_FALSE(PageAt(1).Owner().ActiveSelf());
    EXPECT_EQ(PageAt(0).items.size(), 2u);
    // No button was pressed: the single event comes from the start tab's own selection.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShopTabsAndViewsTest, ASwitchFadesTheOldPageOutInHalfTheTimeThenTheNewOneIn) {
    BuildShop();
    Frames(15);
    Engine::Button* button = TabAt(1).button.Get();
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_EQ(clicks, 2);
    // Times in this test add up from the press: 3, 7 and 13 frames. At 3 the old page is still
    // fading and the new one has not been switched on.
    Frames(3);  // 0.05 s
    EXPECT_TRUE(PageAt(0).Owner().ActiveSelf());
    EXPECT_FALSE(PageAt(1).Owner().ActiveSelf());
    Frames(4);  // 0.117 s
    EXPECT_FALSE(PageAt(0).Owner().ActiveSelf());
    EXPECT_TRUE(PageAt(1).Owner().ActiveSelf());
    // An alpha below 1 shows that the new page is fading in rather than appearing at once.
    EXPECT_LT(PageAt(1).CanvasGroup()->Alpha(), 1.0f);
    Frames(6);  // 0.217 s
    EXPECT_FLOAT_EQ(PageAt(1).CanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(TabAt(1).Selected());
    EXPECT_FALSE(TabAt(0).Selected());
}

TEST_F(ShopTabsAndViewsTest, ClickingTheSelectedTabDoesNothing) {
    BuildShop();
    Frames(15);
    // Selects without going through the button; the count staying at 1 shows that no second event
    // was raised.
    TabAt(0).Select();
    Frames(15);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(PageAt(0).Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(PageAt(0).CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(ShopTabsAndViewsTest, AVideoItemShowsTheVideosWatchedUntilItIsBought) {
    ShopItem& item = MakeItem<ShopItem>("Halo", "halo");
    item.purchaseMode = PurchaseMode::RV;
    item.initialCost = 3;
    // With 1 of 3 videos left, 3 - 1 = 2 have been seen, which gives the text "2" and a bar filled
    // to 2/3.
    item.RemainingCost(1);
    Engine::SceneObject& cell = Engine::SceneObject::Create("Cell");
    cell.SetActive(false);
    BuildCell(cell);
    cell.SetActive(true);
    auto* view = cell.GetComponent<UIPurchasable>();
    cell.GetComponent<UIShopItem>()->Init(item);
    EXPECT_TRUE(view->rvCounter->ActiveSelf());
    EXPECT_EQ(view->seenRVsText->GetText(), "2");
    EXPECT_EQ(view->totalRVsText->GetText(), "3");
    EXPECT_NEAR(view->rvProgress->FillAmount(), 2.0f / 3.0f, 1e-6f);
    EXPECT_TRUE(view->unpurchasedFrame->ActiveSelf());
    // Nothing is called on the view and no frame runs, so the cell must follow the item's change
    // immediately. A remaining cost of 0 counts as bought.
    item.RemainingCost(0);
    EXPECT_FALSE(view->rvCounter->ActiveSelf());
    EXPECT_TRUE(view->purchasedFrame->ActiveSelf());
    EXPECT_FALSE(view->unpurchasedFrame->ActiveSelf());
}

TEST_F(ShopTabsAndViewsTest, TabsAndPagesThatDoNotPairAreReportedAndLeftUnbuilt) {
    // Created before the parse so that the error it logs is captured.
    Engine::LogCapture log;
    Engine::SceneObject& root = Engine::SceneObject::Create("Shop");
    auto& lone = root.AddComponent<UIShopTabAndPageSwitcher>();
    BuildTab(Child("TabA", root.GetTransform()));
    BuildTab(Child("TabB", root.GetTransform()));
    BuildPage(Child("Page", root.GetTransform()));
    // Called by hand once the children exist, since this switcher has no controller to build them.
    lone.ParseTabsAndPages();
    // Not even the one possible pair is kept when 2 tabs meet 1 page.
    EXPECT_TRUE(lone.tabsAndPages.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "There must be the same number of tabs and pages, currently 2 tabs "
                             "and 1 pages"));
}

}  // namespace
