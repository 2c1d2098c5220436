#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "zandortools/Shop/ShopPageData.h"

namespace Engine {
class RectTransform;
class Template;
}  // namespace Engine

namespace ZandorTools::Shop {

class UIShopTab;
class UIShopTabAndPageSwitcher;

// Builds the shop's tabs and pages from `pagesData` once (Init, also run when created) and
// forwards every tab's click as OnTabClicked. With `recreateTabsAndPages` it makes a tab and a
// page per entry from the templates; otherwise it fills the tabs and pages already paired in
// the switcher. The start tab is selected once the pairing exists.
class UIShopController : public Engine::Component {
public:
    using TabEvent = Engine::Event<UIShopTab&>;

    std::vector<ShopPageData> pagesData;
    bool recreateTabsAndPages = true;
    // The containers (their rectangles) the tabs and pages are made under.
    Engine::Ref<Engine::RectTransform> tabsParent;
    Engine::Ref<Engine::RectTransform> pagesParent;
    // Templates whose roots carry a UIShopTab and a UIShopPage. Not owned.
    const Engine::Template* tabPrefab = nullptr;
    const Engine::Template* pagePrefab = nullptr;
    // Found on the same object on first use when not set.
    Engine::Ref<UIShopTabAndPageSwitcher> tabAndPageSwitcher;
    bool initialized = false;

    TabEvent& OnTabClicked() { return onTabClicked_; }
    UIShopTabAndPageSwitcher* TabAndPageSwitcher();
    // Tabs and pages exist and are paired (the start tab may still be to select).
    bool Built() const { return built_; }

    void Init();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FinishBuild();
    void Forward(UIShopTab& tab) { onTabClicked_.Invoke(tab); }

    TabEvent onTabClicked_;
    bool built_ = false;
    bool started_ = false;
    bool startSelected_ = false;
};

}  // namespace ZandorTools::Shop
