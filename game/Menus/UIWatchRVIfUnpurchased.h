#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"
#include "zandortools/Shop/UIPurchasable.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Menus {

// A shop cell's video purchase: while no video is ready an unbought video item's cell is not
// interactable and shows a spinner; a tap on the cell of an unbought video item asks the shop
// for one video towards it. Also shows the purchase state and video progress (UIPurchasable).
class UIWatchRVIfUnpurchased : public ZandorTools::Shop::UIPurchasable {
public:
    // Turns once every 2 s while a video is awaited.
    Engine::Ref<Engine::SceneObject> loadingImg;
    // The cell's button, found on the same object when created.
    Engine::Ref<Engine::Button> button;
    Engine::Tween loadingTween;

    void OnClick() override;

protected:
    using ZandorTools::Shop::UIPurchasable::Init;
    void Init(ZandorTools::ItemMaster::IPurchasable& target) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyAvailability(bool available);
    void Purchased(ZandorTools::ItemMaster::IPurchasable& target);

    ZandorTools::PivraManager::RewardedAvailabilityFollower follower_;
};

}  // namespace Menus
