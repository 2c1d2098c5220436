#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "zandortools/Menus/Menu.h"
#include "zandortools/PivraManager/RewardedAvailabilityFollower.h"

namespace Engine {
class Template;
class Text;
}  // namespace Engine
namespace Game {
class SkinData;
class SkinDataObject;
}  // namespace Game
namespace ZandorTools::Chestroom {
class ChestroomPanelController;
}

namespace Menus {

// The chest room screen: the glue between the room's rules and the game. It opens the room
// when the keys allow (with a skin the player does not own as the top prize, when one is left),
// credits money chests to the game's balance, gives the top prize (bought and equipped at once),
// plays the more-keys video and shows the victory screen again when the visit ends.
//
// Binds to the chest room manager's events when it starts (its object may stay inactive: the
// binding is made on the first OpenChestroomIfAvailable too).
class ChestRoomMenu : public ZandorTools::Menus::Menu {
public:
    static constexpr const char* MoreKeysPlacement = "MoreKeys";
    static constexpr float LoadingSpinSeconds = 2.0f;

    // --- Set in the scene.
    // What shows the top prize in the room.
    const Engine::Template* topPrizeSkinPrefab = nullptr;
    // The skin catalogue.
    const Game::SkinData* skinData = nullptr;
    // Where the prize's name is written (optional).
    Engine::Ref<Engine::Text> topPrizeName;
    // The spinning image over the more-keys button while no video is ready (optional).
    Engine::Ref<Engine::SceneObject> moreKeysLoadingImg;

    // --- Run time.
    // The top prize of the current (or last) visit; null: none.
    Game::SkinDataObject* topPrizeSkin = nullptr;
    Engine::Ref<ZandorTools::Chestroom::ChestroomPanelController> chestroomPanel;

    // Opens the room when the keys allow; true when a visit started (the victory screen is
    // hidden then). The gift screen shows the victory screen itself when this answers false.
    bool OpenChestroomIfAvailable();

    void OnClose(bool hadTopPrize);
    void OnTopPrizeGot();
    void OnMoneyChestOpened(int money);
    void OnMoreKeysProposed();
    void OnMoreKeysClicked();
    void RVMoreKeysCallback(bool success);
    void OnRewardedVideoAvailable();
    void OnRewardedVideoNotAvailable();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnShowStart() override { Menu::OnShowStart(); }
    void OnShowEnd() override { Menu::OnShowEnd(); }
    void OnHideStart() override { Menu::OnHideStart(); }
    void OnHideEnd() override { Menu::OnHideEnd(); }

private:
    void Bind();
    void ApplyAvailability(bool available);

    bool bound_ = false;
    bool videoPending_ = false;
    ZandorTools::PivraManager::RewardedAvailabilityFollower availability_;
    Engine::Tween moreKeysLoadingTween;
};

}  // namespace Menus
