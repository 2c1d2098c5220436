#include "game/Menus/Currency.h"

#include <string>

#include "engine/ui/Text.h"

namespace Menus {

void Currency::UpdateCurrencyDisplay(int currency) {
    if (Engine::Text* label = currencyText.Get(); label != nullptr) {
        label->SetText(std::to_string(currency));
    }
}

}  // namespace Menus
