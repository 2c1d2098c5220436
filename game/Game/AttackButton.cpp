#include "game/Game/AttackButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Attack.h"

namespace Game {

void AttackButton::Awake() {
    if (Engine::Button* tapTarget = button.Get(); tapTarget != nullptr) {
        tapTarget->OnClick().AddListener(this, &AttackButton::OnTap);
    }
}

void AttackButton::Initialize(const Attack* value, bool tuto) {
    attack = value;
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
