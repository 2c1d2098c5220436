#include "game/Menus/Currency.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "zandortools/RewardMultiplier/RewardMultiplier.h"

namespace Menus {

namespace {

using ZandorTools::RewardMultiplier::RewardMultiplier;

// The hook the reward multiplier asks for the coins' destination; it knows its counter so that
// only that counter clears it.
struct IconHook {
    Engine::Ref<Currency> counter;

    Engine::Ref<Engine::SceneObject> operator()() const {
        const Currency* owner = counter.Get();
        return owner != nullptr ? owner->currencyIconTranform : Engine::Ref<Engine::SceneObject>();
    }
};

}  // namespace

void Currency::OfferIcon() {
    RewardMultiplier::currencyIcon = IconHook{Engine::Ref<Currency>(this)};
}

void Currency::Initialize() {
    OfferIcon();
    Menu::Initialize();
}

void Currency::Awake() {
    OfferIcon();
}

void Currency::OnDestroy() {
    if (const IconHook* hook = RewardMultiplier::currencyIcon.target<IconHook>();
        hook != nullptr && hook->counter.Get() == this) {
        RewardMultiplier::currencyIcon = nullptr;
    }
    Menu::OnDestroy();
}

void Currency::UpdateCurrencyDisplay(int currency) {
    if (Engine::Text* label = currencyText.Get(); label != nullptr) {
        label->SetText(std::to_string(currency));
    }
}

}  // namespace Menus
