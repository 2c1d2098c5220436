#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Menus {

class MenuList;

// The balance display (coin counter), and the point flying coins head for. While it lives it
// is the reward multiplier's coin destination (RewardMultiplier::currencyIcon, set when the menu
// manager registers it or when it is created, whichever comes first, and cleared when it is
// destroyed if still its own).
//
// With a ZandorTools::Currency::CurrencyPanel on the same object and a CurrencyManager in the
// scene, the counter counts up or down to every new amount: the manager's balance is brought
// to the amount (an earn or a spend of the difference), which animates every shown panel and
// also gives the chest room's coins the icon to aim at. The game balance stays the source: a
// toolkit earn made before the game balance is credited with the same amount (as the chest
// room does) leaves nothing to do. Without them the amount is written at once.
//
// It shows itself while one of its host screens is shown or showing and none of its covers
// (scene objects, such as the bonus-card roll) is active; see FollowScreens.
class Currency : public ZandorTools::Menus::Menu {
public:
    // Where the coin animations land.
    Engine::Ref<Engine::SceneObject> currencyIconTranform;
    Engine::Ref<Engine::Text> currencyText;

    // Brings the display to `currency` (plain decimal, without grouping or suffix).
    void UpdateCurrencyDisplay(int currency);

    // The game's hosts: the home screen, the start screen, the victory screen, the shop, and
    // the reward screens (chest room, gift, boss reward, offline earnings); the start screen's
    // bonus-card roll covers it.
    void FollowScreens(const MenuList& screens);
    // Shown while `host` is shown or showing (re-decided whenever the host starts to show or
    // to hide).
    void AddHost(ZandorTools::Menus::Menu& host);
    // Hidden while `cover` is active (its owner calls RefreshVisibility when it changes).
    void AddCover(const Engine::Ref<Engine::SceneObject>& cover);
    // Shows or hides the counter by its hosts and covers, without blocking input.
    void RefreshVisibility();

    // Registration may hide the counter before its creation hook ever ran: the hook is set here
    // too, so the coins have a destination before the counter is first shown.
    void Initialize() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OfferIcon();

    std::vector<Engine::Ref<ZandorTools::Menus::Menu>> hosts_;
    std::vector<Engine::Ref<Engine::SceneObject>> covers_;
};

}  // namespace Menus
