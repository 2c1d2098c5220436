#pragma once

#include "engine/core/Ref.h"
#include "zandortools/Menus/Menu.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Menus {

// The coin counter, and the point flying coins head for.
class Currency : public ZandorTools::Menus::Menu {
public:
    Engine::Ref<Engine::SceneObject> currencyIconTranform;
    Engine::Ref<Engine::Text> currencyText;

    // The amount in plain decimal, without grouping or suffix.
    void UpdateCurrencyDisplay(int currency);
};

}  // namespace Menus
