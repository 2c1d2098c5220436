/*
 * Builds the shop's tabs and pages from pagesData, either by filling the pairs already in the
 * switcher or by replacing them with new ones made from the templates. Both ways end with the
 * switcher's Setup and then FinishBuild, which listens to the tabs' clicks. The start page is
 * selected once, when both the build and Start have happened, in whichever order they come.
 */
#include "zandortools/Shop/UIShopController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "zandortools/Core/Extensions/TransformX.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace ZandorTools::Shop {

// Looked up on the owner when the reference is empty, then kept; still null when the owner has no
// switcher.
UIShopTabAndPageSwitcher* UIShopController::TabAndPageSwitcher() {
    if (tabAndPageSwitcher.Get() == nullptr) {
        tabAndPageSwitcher = Owner().GetComponent<UIShopTabAndPageSwitcher>();
    }
    return tabAndPageSwitcher.Get();
}

void UIShopController::Awake() {
    Init();
}

void UIShopController::Init() {
    if (initialized) {
        return;
    }
    // Set before the checks below, so a build that fails on one of them is not tried again by a
    // later Init.
    initialized = true;
    UIShopTabAndPageSwitcher* switcher = TabAndPageSwitcher();
    if (switcher == nullptr) {
        Engine::Log::Error("Shop: \"" + Owner().Name() + "\" has no tab and page switcher");
        return;
    }
    if (!recreateTabsAndPages) {
        // Data and pairs are matched by index, so unequal lengths stop the build before any tab or
        // page is filled.
        if (switcher->tabsAndPages.size() != pagesData.size()) {
            Engine::Log::Error("Mismatch between pagesData length and tabsAndPages length");
            return;
        }
        for (size_t i = 0; i < pagesData.size(); ++i) {
            if (UIShopTab* tab = switcher->tabsAndPages[i].tab.Get(); tab != nullptr) {
                tab->Setup(pagesData[i].icon, pagesData[i].title);
            }
            if (UIShopPage* page = switcher->tabsAndPages[i].page.Get(); page != nullptr) {
                page->Setup(pagesData[i].items);
            }
        }
        switcher->Setup();
        FinishBuild();
        return;
    }
    Engine::Transform* tabs = tabsParent.Get() != nullptr ? &tabsParent->GetTransform() : nullptr;
    Engine::Transform* pages =
        pagesParent.Get() != nullptr ? &pagesParent->GetTransform() : nullptr;
    if (tabs == nullptr || pages == nullptr || tabPrefab == nullptr || pagePrefab == nullptr) {
        Engine::Log::Error("Shop: \"" + Owner().Name() + "\" lacks its tab or page templates");
        return;
    }
    // Children go only after the templates and parents are known to exist, so a failed check
    // leaves the scene's own tabs and pages in place.
    Core::Extensions::TransformX::SafeDestroyChildren(*tabs, true);
    Core::Extensions::TransformX::SafeDestroyChildren(*pages, true);
    for (const ShopPageData& data : pagesData) {
        if (UIShopTab* tab = tabPrefab->Instantiate(tabs).GetComponent<UIShopTab>();
            tab != nullptr) {
            tab->Setup(data.icon, data.title);
        }
        if (UIShopPage* page = pagePrefab->Instantiate(pages).GetComponent<UIShopPage>();
            page != nullptr) {
            page->Setup(data.items);
        }
    }
    // The old children went at once (not at the end of the frame), so the new tabs and pages
    // can be paired now; the shop is usually built while its screen is hidden, when no routine
    // could wait for the end of the frame anyway.
    switcher->ParseTabsAndPages();
    // With no pairs, built_ stays false and Start selects nothing.
    if (switcher->tabsAndPages.empty()) {
        return;
    }
    switcher->Setup();
    FinishBuild();
}

void UIShopController::FinishBuild() {
    if (UIShopTabAndPageSwitcher* switcher = TabAndPageSwitcher(); switcher != nullptr) {
        for (const ShopTabAndPage& pair : switcher->tabsAndPages) {
            if (UIShopTab* tab = pair.tab.Get(); tab != nullptr) {
                tab->OnClicked().AddListener(this, &UIShopController::Forward);
            }
        }
    }
    built_ = true;
    // The controller may have started before the pairing existed: select the start tab now.
    if (started_ && !startSelected_) {
        // The flag is shared with Start, so the start page is not selected a second time over the
        // player's choice.
        startSelected_ = true;
        TabAndPageSwitcher()->SelectStartPage();
    }
}

void UIShopController::Start() {
    started_ = true;
    // False when the build failed or has not happened yet; in the latter case FinishBuild makes
    // the selection.
    if (built_ && !startSelected_) {
        startSelected_ = true;
        TabAndPageSwitcher()->SelectStartPage();
    }
}

void UIShopController::OnDestroy() {
    // Reads the stored reference rather than TabAndPageSwitcher(), which would search the owner
    // again during destruction.
    if (UIShopTabAndPageSwitcher* switcher = tabAndPageSwitcher.Get(); switcher != nullptr) {
        for (const ShopTabAndPage& pair : switcher->tabsAndPages) {
            if (UIShopTab* tab = pair.tab.Get(); tab != nullptr) {
                tab->OnClicked().RemoveListener(this, &UIShopController::Forward);
            }
        }
    }
}

}  // namespace ZandorTools::Shop
