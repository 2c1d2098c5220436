#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ZandorTools::Shop {
class UIShopController;
class UIShopPage;
class UIShopTab;
}  // namespace ZandorTools::Shop

namespace Game {

class ShopPreview;
class SkinData;

// Renders the pictures of the shop's current page: preview i dresses cell i's item (on a fighter
// reset to the default look) and photographs it into the render texture that the items of
// cell i show. Runs just before a newly selected tab's page starts to fade in.
class ShopPreviewManager : public Engine::Component {
public:
    std::vector<Engine::Ref<ShopPreview>> previews;
    const SkinData* skinData = nullptr;
    Engine::Ref<ZandorTools::Shop::UIShopController> shopController;

    void Tab_OnClicked(ZandorTools::Shop::UIShopTab& tab);
    Engine::Routine DelayedUpdateSkins(float delay,
                                       Engine::Ref<ZandorTools::Shop::UIShopPage> page);
    void UpdateSkins(ZandorTools::Shop::UIShopPage& page);
    // Listens to the tabs of the shop controller's switcher (once; also run when created, and
    // again by the shop once its tabs exist).
    void ListenToTabs();

protected:
    void Awake() override { ListenToTabs(); }
    void OnDestroy() override;

private:
    bool listening_ = false;
};

}  // namespace Game
