#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"

namespace ZandorTools::Shop {

void UIShopTabAndPageSwitcher::ParseTabsAndPages() {
    const std::vector<UIShopTab*> tabs = Owner().GetComponentsInChildren<UIShopTab>(false);
    const std::vector<UIShopPage*> pages = Owner().GetComponentsInChildren<UIShopPage>(false);
    if (tabs.empty()) {
        Engine::Log::Error("No tab found");
        return;
    }
    if (pages.empty()) {
        Engine::Log::Error("No page found");
        return;
    }
    if (tabs.size() != pages.size()) {
        Engine::Log::Error("There must be the same number of tabs and pages, currently " +
                           std::to_string(tabs.size()) + " tabs and " +
                           std::to_string(pages.size()) + " pages");
        return;
    }
    tabsAndPages.clear();
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabsAndPages.push_back({tabs[i], pages[i]});
    }
}

void UIShopTabAndPageSwitcher::Setup() {
    for (const ShopTabAndPage& pair : tabsAndPages) {
        UIShopTab* tab = pair.tab.Get();
        UIShopPage* page = pair.page.Get();
        if (tab == nullptr || page == nullptr) {
            continue;
        }
        pageByTab[tab] = pair.page;
        if (!setUp_) {
            tab->OnClicked().AddListener(this, &UIShopTabAndPageSwitcher::Tab_OnClicked);
        }
        tab->SetSelected(false, 0.0f);
        page->FadeOut(0.0f, 0.0f);
    }
    setUp_ = true;
    if (startTabIndex >= 0 && static_cast<size_t>(startTabIndex) < tabsAndPages.size()) {
        currentPage = tabsAndPages[static_cast<size_t>(startTabIndex)].page;
    }
}

void UIShopTabAndPageSwitcher::OnDestroy() {
    for (const ShopTabAndPage& pair : tabsAndPages) {
        if (UIShopTab* tab = pair.tab.Get(); tab != nullptr) {
            tab->OnClicked().RemoveListener(this, &UIShopTabAndPageSwitcher::Tab_OnClicked);
        }
    }
}

void UIShopTabAndPageSwitcher::SelectStartPage() {
    if (startTabIndex < 0 || static_cast<size_t>(startTabIndex) >= tabsAndPages.size()) {
        Engine::Log::Warning("Shop: start tab " + std::to_string(startTabIndex) +
                             " is not among the " + std::to_string(tabsAndPages.size()) + " tabs");
        return;
    }
    if (UIShopTab* tab = tabsAndPages[static_cast<size_t>(startTabIndex)].tab.Get();
        tab != nullptr) {
        tab->Select();
    }
}

UIShopPage* UIShopTabAndPageSwitcher::PageOf(const UIShopTab& tab) const {
    const auto it = pageByTab.find(&tab);
    return it != pageByTab.end() ? it->second.Get() : nullptr;
}

void UIShopTabAndPageSwitcher::Tab_OnClicked(UIShopTab& tab) {
    tab.SetSelected(true, animDuration);
    for (const ShopTabAndPage& pair : tabsAndPages) {
        UIShopTab* other = pair.tab.Get();
        if (other != nullptr && other != &tab && other->Selected()) {
            other->SetSelected(false, animDuration);
        }
    }
    UIShopPage* next = PageOf(tab);
    UIShopPage* previous = currentPage.Get();
    const bool sequence = transitionType == TransitionType::Sequence;
    const float fade = sequence ? animDuration / 2.0f : animDuration;
    if (previous != nullptr && previous != next) {
        previous->FadeOut(fade, 0.0f);
    }
    currentPage = next;
    if (next != nullptr) {
        next->FadeIn(fade, sequence && previous != next ? fade : 0.0f);
    }
}

}  // namespace ZandorTools::Shop
