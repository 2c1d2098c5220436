#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CurrencyAnimator;

namespace Engine {
class Button;
}

namespace Menus {

// The boss reward's free-coins offer, made when no style is left to sell: one tap sends its
// coins flying to the balance, credits them when they land and lets the screen be left.
class Freecoins : public Engine::Component {
public:
    static constexpr float PunchSeconds = 0.5f;

    // Coins given (the boss reward screen sets its share of the balance).
    int amount = 100;

    bool Claimed() const { return _claimed; }

    // The button's handler: only once.
    void Give();
    // The coins have landed: credited, and the screen may be left.
    void OnCurrencyAnimComplete();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _claimed = false;
    bool paid_ = false;
    Engine::Ref<Engine::Button> _btn;
    Engine::Ref<CurrencyAnimator> _currencyAnimator;
};

}  // namespace Menus
