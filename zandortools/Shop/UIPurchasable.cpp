/*
 * Draws an item's purchase state and, for unbought video items, the progress of their videos. Init
 * attaches Refresh to the cost and purchase events and calls it once for the starting state; each
 * event then redraws everything from the item, so the view stores no counts of its own.
 */
#include "zandortools/Shop/UIPurchasable.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "zandortools/ItemMaster/IPurchasableMethods.h"

namespace ZandorTools::Shop {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* target = object.Get(); target != nullptr) {
        target->SetActive(shown);
    }
}

}  // namespace

void UIPurchasable::Init(ItemMaster::IPurchasable& target) {
    // Detaches from the previous item while purchasable still points at it, so a second Init
    // leaves no listeners behind.
    StopListening();
    purchasable = &target;
    target.OnRemainingCostUpdated().AddListener(this, &UIPurchasable::Refresh);
    target.OnPurchased().AddListener(this, &UIPurchasable::Refresh);
    Refresh(target);
}

void UIPurchasable::OnDestroy() {
    StopListening();
}

void UIPurchasable::StopListening() {
    if (purchasable != nullptr) {
        purchasable->OnRemainingCostUpdated().RemoveListener(this, &UIPurchasable::Refresh);
        purchasable->OnPurchased().RemoveListener(this, &UIPurchasable::Refresh);
    }
}

void UIPurchasable::Refresh(ItemMaster::IPurchasable& target) {
    const bool bought = target.Purchased();
    Show(unpurchasedFrame, !bought);
    Show(purchasedFrame, bought);
    // A bought item hides the counter even in RV mode; its texts and bar then keep their old
    // values unseen.
    const bool videos = !bought && target.PurchaseMode() == ItemMaster::PurchaseMode::RV;
    Show(rvCounter, videos);
    if (!videos) {
        return;
    }
    const int total = target.InitialCost();
    // For RV items the cost counts videos: an initial cost of 3 with 1 remaining gives 2 watched
    // and a bar at 2/3.
    const int watched = total - target.RemainingCost();
    if (Engine::Text* seen = seenRVsText.Get(); seen != nullptr) {
        seen->SetText(std::to_string(watched));
    }
    if (Engine::Text* all = totalRVsText.Get(); all != nullptr) {
        all->SetText(std::to_string(total));
    }
    if (Engine::Image* bar = rvProgress.Get(); bar != nullptr) {
        // A total of 0 would divide by zero, so the bar is shown full instead.
        bar->FillAmount(total > 0 ? static_cast<float>(watched) / static_cast<float>(total) : 1.0f);
    }
}

void UIPurchasable::Purchase() {
    if (item != nullptr) {
        ItemMaster::IPurchasableMethods::Purchase(*item);
    }
}

void UIPurchasable::Unpurchase() {
    if (item != nullptr) {
        ItemMaster::IPurchasableMethods::Unpurchase(*item);
    }
}

bool UIPurchasable::Purchased() const {
    return item != nullptr && item->Purchased();
}

bool UIPurchasable::NotPurchased() const {
    return item != nullptr && !item->Purchased();
}

}  // namespace ZandorTools::Shop
