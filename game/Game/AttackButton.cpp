/*
 * Fills the button's view through AttackItem::Present and passes taps on its UI button to OnDown,
 * a link that Awake makes.
 */
#include "game/Game/AttackButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"
#include "game/Game/AttackItem.h"

namespace Game {

void AttackButton::Awake() {
    if (Engine::Button* tapTarget = button.Get(); tapTarget != nullptr) {
        tapTarget->OnClick().AddListener(this, &AttackButton::OnTap);
    }
}

void AttackButton::Initialize(const Attack* value, bool tuto) {
    attack = value;
    // A null attack is stored too, but the view keeps showing what it had.
    if (attack == nullptr) {
        return;
    }
    AttackItem::Present(*attack, icon.Get(), attackName.Get(), colorBG.Get());
    // Only switches the hint on; FightInput::Cooldown hides it.
    if (tuto) {
        if (Engine::SceneObject* hint = tutoUi.Get(); hint != nullptr) {
            hint->SetActive(true);
        }
    }
}

void AttackButton::OnTap() {
    OnDown.Invoke();
}

}  // namespace Game
