#pragma once

#include "engine/core/Ref.h"
#include "zandortools/ItemMaster/IPurchasable.h"
#include "zandortools/Shop/TypedUIItem.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace ZandorTools::Shop {

// Shows whether the cell's item is bought and, for an unbought video item, how many of its
// videos have been watched ("2" of "3", a bar two-thirds full). Every element is optional.
// Follows the item's OnRemainingCostUpdated and OnPurchased until the view is destroyed.
class UIPurchasable : public TypedUIItem<ItemMaster::IPurchasable> {
public:
    Engine::Ref<Engine::SceneObject> unpurchasedFrame;
    Engine::Ref<Engine::SceneObject> purchasedFrame;
    Engine::Ref<Engine::SceneObject> rvCounter;
    Engine::Ref<Engine::Text> seenRVsText;
    Engine::Ref<Engine::Text> totalRVsText;
    // A filled image.
    Engine::Ref<Engine::Image> rvProgress;
    // The same item as `item`.
    ItemMaster::IPurchasable* purchasable = nullptr;

    void Refresh(ItemMaster::IPurchasable& target);
    // For buttons wired in the scene: the item helpers of the item model.
    void Purchase();
    void Unpurchase();
    // False while the view has no item.
    bool Purchased() const;
    bool NotPurchased() const;

protected:
    using TypedUIItem<ItemMaster::IPurchasable>::Init;
    void Init(ItemMaster::IPurchasable& target) override;
    void OnDestroy() override;

private:
    void StopListening();
};

}  // namespace ZandorTools::Shop
