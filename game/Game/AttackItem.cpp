/*
 * Puts an attack's authored look on the UI parts of a view. Present is static so that AttackButton
 * can share it with the pop-up slots; Initialize ignores a null attack and leaves the slot
 * unchanged.
 */
#include "game/Game/AttackItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"

namespace Game {

void AttackItem::Initialize(const Attack* attack) {
    if (attack != nullptr) {
        Present(*attack, icon.Get(), attackName.Get(), colorBG.Get());
    }
}

void AttackItem::Present(const Attack& attack, Engine::Image* icon, Engine::Text* name,
                         Engine::Image* background) {
    if (icon != nullptr) {
        icon->Sprite(attack.icon);
    }
    if (name != nullptr) {
        name->SetText(attack.AttackName);
    }
    if (background != nullptr) {
        background->Color(attack.buttonColor);
    }
}

}  // namespace Game
