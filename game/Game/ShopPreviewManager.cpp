/*
 * Keeps the shop's item pictures in step with the selected tab. A tab click reaches Tab_OnClicked,
 * which looks up the tab's page and starts a delayed routine; that routine calls UpdateSkins,
 * where each cell's item is put on the fighter of the preview with the same index and a snapshot
 * is requested. Listeners are added by ListenToTabs and taken off in OnDestroy, with listening_
 * recording whether they were added.
 */
#include "game/Game/ShopPreviewManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Game/FighterSkinPreview.h"
#include "game/Game/ShopPreview.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"
#include "zandortools/AudioManager/AudioManager.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace Game {

namespace {

// Just before the new page starts to fade in (a frame's worth earlier).
constexpr float RenderLead = 0.017f;

ZandorTools::Shop::UIShopTabAndPageSwitcher* SwitcherOf(
    const Engine::Ref<ZandorTools::Shop::UIShopController>& controller) {
    ZandorTools::Shop::UIShopController* live = controller.Get();
    return live != nullptr ? live->TabAndPageSwitcher() : nullptr;
}

}  // namespace

void ShopPreviewManager::ListenToTabs() {
    ZandorTools::Shop::UIShopTabAndPageSwitcher* switcher = SwitcherOf(shopController);
    // The flag is set only once there are tabs to listen to, so a call that comes too early can be
    // repeated later, while a repeat after success adds no second listener to a tab.
    if (listening_ || switcher == nullptr || switcher->tabsAndPages.empty()) {
        return;
    }
    listening_ = true;
    for (const ZandorTools::Shop::ShopTabAndPage& pair : switcher->tabsAndPages) {
        if (ZandorTools::Shop::UIShopTab* tab = pair.tab.Get(); tab != nullptr) {
            tab->OnClicked().AddListener(this, &ShopPreviewManager::Tab_OnClicked);
        }
    }
}

void ShopPreviewManager::OnDestroy() {
    ZandorTools::Shop::UIShopTabAndPageSwitcher* switcher = SwitcherOf(shopController);
    // The controller or its switcher may already be gone at teardown, in which case there are no
    // tabs left to detach from.
    if (!listening_ || switcher == nullptr) {
        return;
    }
    for (const ZandorTools::Shop::ShopTabAndPage& pair : switcher->tabsAndPages) {
        if (ZandorTools::Shop::UIShopTab* tab = pair.tab.Get(); tab != nullptr) {
            tab->OnClicked().RemoveListener(this, &ShopPreviewManager::Tab_OnClicked);
        }
    }
}

void ShopPreviewManager::Tab_OnClicked(ZandorTools::Shop::UIShopTab& tab) {
    ZandorTools::Shop::UIShopTabAndPageSwitcher* switcher = SwitcherOf(shopController);
    if (switcher == nullptr) {
        return;
    }
    Engine::Ref<ZandorTools::Shop::UIShopPage> page = switcher->PageOf(tab);
    // Half the animation less the lead: an animDuration of 0.4 s gives 0.2 - 0.017 = 0.183 s. The
    // pictures are then requested shortly before the halfway point.
    StartRoutine(DelayedUpdateSkins(switcher->animDuration * 0.5f - RenderLead, page));
    if (auto* audio = ZandorTools::AudioManager::AudioManager::Instance(); audio != nullptr) {
        audio->Play(ZandorTools::AudioManager::SFX::Menu_Navigation,
                    ZandorTools::AudioManager::AudioData::kOwnValue,
                    ZandorTools::AudioManager::AudioData::kOwnValue);
    }
}

Engine::Routine ShopPreviewManager::DelayedUpdateSkins(
    float delay, Engine::Ref<ZandorTools::Shop::UIShopPage> page) {
    co_await Engine::WaitForSeconds{delay};
    // The page is held as a Ref and looked up again here because it can be destroyed during the
    // wait.
    if (ZandorTools::Shop::UIShopPage* live = page.Get(); live != nullptr) {
        UpdateSkins(*live);
    }
}

void ShopPreviewManager::UpdateSkins(ZandorTools::Shop::UIShopPage& page) {
    if (page.items.size() > previews.size()) {
        Engine::Log::Warning("Shop: page \"" + page.Owner().Name() + "\" has " +
                             std::to_string(page.items.size()) + " cells but only " +
                             std::to_string(previews.size()) +
                             " previews; the last cells keep their pictures");
    }
    // Skin is not among the slots reset, so the body texture is left alone by this pass.
    static constexpr SkinTypes resetOrder[] = {SkinTypes::Shirt,  SkinTypes::Pants,
                                               SkinTypes::Shoes,  SkinTypes::Hat,
                                               SkinTypes::Gloves, SkinTypes::Belt};
    // Stops at the shorter list: with 9 cells and 6 previews, only cells 0 to 5 are updated.
    for (size_t i = 0; i < page.items.size() && i < previews.size(); ++i) {
        ZandorTools::Shop::UIShopItem* cell = page.items[i].Get();
        ShopPreview* preview = previews[i].Get();
        // An empty cell, or one whose shop item is not a cosmetic, gives null here and is skipped
        // without shifting the pairing of later cells.
        const auto* item =
            cell != nullptr ? dynamic_cast<const SkinDataObject*>(cell->item) : nullptr;
        if (item == nullptr || preview == nullptr) {
            continue;
        }
        if (FighterSkinPreview* fighter = preview->fighter.Get(); fighter != nullptr) {
            // The defaults go on before the item; in the other order they would cover it, and
            // without them a hat from an earlier page could stay on in a shirt's picture.
            if (skinData != nullptr) {
                for (SkinTypes slot : resetOrder) {
                    fighter->ChangeSkin(skinData->defaultSkin, slot);
                }
            }
            fighter->ChangeSkin(item);
        }
        preview->SwitchCamera(item->skinType, true);
    }
}

}  // namespace Game
