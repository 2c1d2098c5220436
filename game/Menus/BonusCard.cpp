/*
 * Paints a style onto the card's widgets and switches the whole card on or off through its alpha.
 * Each widget reference is resolved on its own, so a card that lacks some of them still shows the
 * rest.
 */
#include "game/Menus/BonusCard.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/FightingStyle.h"

namespace Menus {

void BonusCard::Setup(const Game::FightingStyle* style) {
    if (style == nullptr) {
        Engine::Log::Warning("BonusCard: no style to show on " + Name());
        return;
    }
    if (Engine::Text* label = title.Get(); label != nullptr) {
        label->SetText(style->StyleName);
    }
    if (Engine::Image* icon = iconImage.Get(); icon != nullptr) {
        icon->Sprite(style->icon);
    }
    if (Engine::Image* image = titleBkg.Get(); image != nullptr) {
        image->Color(style->TitleBkgColor);
    }
    if (Engine::Image* image = bkg.Get(); image != nullptr) {
        image->Color(style->buttonColor);
    }
    if (Engine::Text* label = bonusType.Get(); label != nullptr) {
        // A style without Attacks counts as a power-up, the same test the generator's IsPowerUp
        // applies when it decides how a pick is stored.
        label->SetText(style->Attacks.empty() ? PowerUpTypeText : StyleTypeText);
    }
}

void BonusCard::Show(bool value) {
    if (auto* group = Owner().GetComponent<Engine::AlphaGroup>(); group != nullptr) {
        group->Alpha(value ? 1.0f : 0.0f);
    }
}

}  // namespace Menus
