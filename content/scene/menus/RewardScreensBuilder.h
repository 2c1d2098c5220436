#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class AssetRegistry;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine
namespace Game {
class FightingStyle;
class SkinData;
}  // namespace Game
namespace Menus {
class BossReward;
class ChestRoomMenu;
class GiftMenu;
class OfflineEarningsMenu;
}  // namespace Menus

namespace Content {

class MenuTransitions;

// The four reward screens around the fight, each a pop-up over a dimmed game (touches stop at
// the dim):
//
//   ChestRoomMenu        the chest room: the top prize on show at the top ("大奖", the prize's
//                        card and name, a lock until it is won, then a check), the 3 × 3 grid
//                        of chests ("Chest" templates: a closed chest that opens onto coins and
//                        "+n", or onto the prize), the key row under it, the "GET +n" video
//                        offer with its spinner, the decline ("不用了") and close ("继续")
//                        buttons. The room's root ("Chestroom") carries the panel controller.
//   GiftMenu             "礼物": the gifted style's card or the gifted skin's card, the video
//                        button ("GetGiftButton", with the mark while no video is ready), the
//                        lose-it ("LoseItButton") and continue ("ContinueButton") buttons, the
//                        "已解锁!" text and its sparks.
//   BossReward           "首领奖励": three offer slots (style offers "UnlockStyleButton",
//                        toggles with the style's card and price; or "Freecoins" buttons), the
//                        video button with its payout ("MoneyRVButton"), the continue button
//                        and the not-enough-money text.
//   OfflineEarningsMenu  "离线收益": the reward panel of the victory screen, paying offline.
class RewardScreensBuilder {
public:
    RewardScreensBuilder() = delete;

    struct ChestRoom {
        Menus::ChestRoomMenu* menu = nullptr;
        // The room's root (the chest room manager's `chestroom`).
        Engine::SceneObject* root = nullptr;
    };

    static ChestRoom BuildChestRoom(Engine::Transform& canvas, const Game::SkinData* skins);
    static Menus::GiftMenu& BuildGift(Engine::Transform& canvas, const MenuTransitions& transitions,
                                      const Game::SkinData* skins);
    static Menus::BossReward& BuildBossReward(Engine::Transform& canvas,
                                              const MenuTransitions& transitions);
    static Menus::OfflineEarningsMenu& BuildOfflineEarnings(Engine::Transform& canvas,
                                                            const MenuTransitions& transitions,
                                                            Engine::AssetRegistry& assets);

    // The templates the screens make their parts from (statics, for the whole run).
    static const Engine::Template& ChestTemplate();
    static const Engine::Template& KeyTemplate();
    static const Engine::Template& CoinTemplate();
    static const Engine::Template& TopPrizeTemplate();
    static const Engine::Template& StyleOfferTemplate();
    static const Engine::Template& FreeCoinsTemplate();
};

}  // namespace Content
