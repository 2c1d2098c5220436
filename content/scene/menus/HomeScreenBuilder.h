#pragma once

#include "content/scene/menus/BonusRollBuilder.h"

namespace Engine {
class Transform;
}
namespace Menus {
class HomeScreenMenu;
}

namespace Content {

// The world screen (Menus::HomeScreenMenu), over a deep blue cover that hides the fight
// behind it: "WORLD n" and the world's name at the top, its picture on a disc in the middle,
// the bar of the world's levels (`bar`, a LevelBar: ten markers and the boss picture) under
// the disc, and the "开始" go button (object "GoButton", `goButton`, 520 × 180 canvas units
// near the bottom; hidden until the screen's routine shows it). Two pop-ups, hidden: the new
// world ("PopupWorld": its name large, its picture) and the new style ("PopupStyle": its name,
// four attack slots (`items`), the "领取" `claimButton` (object "ClaimButton") and the bonus-card
// generator (`bonusGenerator`)). Fades in and out.
class HomeScreenBuilder {
public:
    HomeScreenBuilder() = delete;

    static constexpr int AttackSlots = 4;

    // `roll` null: the lists of the running application's assets (BonusRollBuilder::FromAssets).
    static Menus::HomeScreenMenu& Build(Engine::Transform& canvas,
                                        const BonusRollBuilder::Definition* roll = nullptr);
};

}  // namespace Content
