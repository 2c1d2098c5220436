#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "zandortools/Shop/ShopTabAndPage.h"

namespace ZandorTools::Shop {

class UIShopPage;
class UIShopTab;

// Pairs the shop's tabs with their pages and switches between them: clicking a tab selects it,
// unselects the others and fades the current page out and the tab's page in.
class UIShopTabAndPageSwitcher : public Engine::Component {
public:
    enum class TransitionType { Sequence = 0, CrossFade = 1 };

    int startTabIndex = 0;
    // Seconds of a whole switch. Default 0.2.
    float animDuration = 0.2f;
    TransitionType transitionType = TransitionType::Sequence;
    std::vector<ShopTabAndPage> tabsAndPages;
    std::map<const UIShopTab*, Engine::Ref<UIShopPage>> pageByTab;
    Engine::Ref<UIShopPage> currentPage;

    // Listens to every tab, shows every tab unselected and every page hidden at once.
    void Setup();
    // Pairs the active tabs and pages below this object by hierarchy order.
    void ParseTabsAndPages();
    void SelectStartPage();
    void Tab_OnClicked(UIShopTab& tab);
    // The page of a tab, or null.
    UIShopPage* PageOf(const UIShopTab& tab) const;

protected:
    void OnDestroy() override;

private:
    bool setUp_ = false;
};

}  // namespace ZandorTools::Shop
