#include "game/Game/AttackItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"

namespace Game {

void AttackItem::Initialize(const Attack* attack) {
    if (attack == nullptr) {
        return;
    }
    if (Engine::Image* picture = icon.Get(); picture != nullptr) {
        picture->Sprite(attack->icon);
    }
    if (Engine::Text* label = attackName.Get(); label != nullptr) {
        label->SetText(attack->AttackName);
    }
    if (Engine::Image* background = colorBG.Get(); background != nullptr) {
        background->Color(attack->buttonColor);
    }
}

}  // namespace Game
