#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Menus {

// The coin counter, and the point flying coins head for. While it lives it is the reward
// multiplier's coin destination (RewardMultiplier::currencyIcon, set when the menu manager
// registers it or when it is created, whichever comes first, and cleared when it is destroyed
// if still its own).
class Currency : public ZandorTools::Menus::Menu {
public:
    // Where the coin animations land.
    Engine::Ref<Engine::SceneObject> currencyIconTranform;
    Engine::Ref<Engine::Text> currencyText;

    // The amount in plain decimal, without grouping or suffix.
    void UpdateCurrencyDisplay(int currency);

    // Registration may hide the counter before its creation hook ever ran: the hook is set here
    // too, so the coins have a destination before the counter is first shown.
    void Initialize() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OfferIcon();
};

}  // namespace Menus
