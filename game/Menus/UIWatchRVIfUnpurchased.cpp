/*
 * Keeps a video-priced shop cell in step with whether a rewarded video is ready. While enabled,
 * the follower reports availability to ApplyAvailability, which switches the button and spinner; a
 * purchase takes the same path, and a tap is handed on to the shop menu.
 */
#include "game/Menus/UIWatchRVIfUnpurchased.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/ShopMenu.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/Shop/ShopItem.h"

namespace Menus {

void UIWatchRVIfUnpurchased::Awake() {
    if (button.Get() == nullptr) {
        button = Owner().GetComponent<Engine::Button>();
    }
    if (Engine::SceneObject* spinner = loadingImg.Get(); spinner != nullptr) {
        // FastBeyond360 allows a full 360 degree turn, which a shortest-way rotation would treat
        // as no turn at all. The tween loops endlessly and is kept alive, so it can be paused and
        // resumed until OnDestroy kills it.
        loadingTween =
            Engine::Tweens::DOLocalRotate(spinner->GetTransform(), glm::vec3(0.0f, 0.0f, 360.0f),
                                          2.0f, Engine::RotateMode::FastBeyond360)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1)
                .SetAutoKill(false);
        loadingTween.Pause();
    }
}

void UIWatchRVIfUnpurchased::Init(ZandorTools::ItemMaster::IPurchasable& target) {
    UIPurchasable::Init(target);
    // Removing first keeps a repeated Init with the same item from subscribing twice.
    target.OnPurchased().RemoveListener(this, &UIWatchRVIfUnpurchased::Purchased);
    target.OnPurchased().AddListener(this, &UIWatchRVIfUnpurchased::Purchased);
}

void UIWatchRVIfUnpurchased::OnEnable() {
    follower_.Follow([this](bool available) { ApplyAvailability(available); });
}

void UIWatchRVIfUnpurchased::OnDisable() {
    follower_.Unfollow();
}

void UIWatchRVIfUnpurchased::OnDestroy() {
    if (purchasable != nullptr) {
        purchasable->OnPurchased().RemoveListener(this, &UIWatchRVIfUnpurchased::Purchased);
    }
    loadingTween.Kill();
    UIPurchasable::OnDestroy();
}

// Passing true takes the unlocking path whether or not a video is ready: the button works again
// and the spinner goes.
void UIWatchRVIfUnpurchased::Purchased(ZandorTools::ItemMaster::IPurchasable& target) {
    (void)target;
    ApplyAvailability(true);
}

void UIWatchRVIfUnpurchased::ApplyAvailability(bool available) {
    Engine::SceneObject* spinner = loadingImg.Get();
    // This half applies to whatever item the cell holds, even none, so a blocked cell can always
    // be released.
    if (available) {
        if (Engine::Button* cell = button.Get(); cell != nullptr) {
            cell->Interactable(true);
        }
        if (spinner != nullptr) {
            spinner->SetActive(false);
        }
        loadingTween.Pause();
        return;
    }
    // A bought item no longer waits for a video; an item sold for coins never did.
    if (item == nullptr || item->Purchased() ||
        item->PurchaseMode() != ZandorTools::ItemMaster::PurchaseMode::RV) {
        return;
    }
    if (Engine::Button* cell = button.Get(); cell != nullptr) {
        cell->Interactable(false);
    }
    if (spinner != nullptr) {
        spinner->SetActive(true);
    }
    loadingTween.Play();
}

void UIWatchRVIfUnpurchased::OnClick() {
    if (item == nullptr || item->PurchaseMode() != ZandorTools::ItemMaster::PurchaseMode::RV ||
        item->Purchased()) {
        return;
    }
    // The shop's video purchase takes a ShopItem, so another kind of item, or a missing manager,
    // screen list or shop menu, makes the tap do nothing.
    auto* shopItem = dynamic_cast<ZandorTools::Shop::ShopItem*>(item);
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    MenuList* screens = manager != nullptr ? manager->MenuList<MenuList>() : nullptr;
    if (shopItem != nullptr && screens != nullptr && screens->ShopMenu() != nullptr) {
        screens->ShopMenu()->PurchaseItemWithRV(*shopItem);
    }
}

}  // namespace Menus
