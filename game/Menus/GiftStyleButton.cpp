/*
 * Passes a style and this component's three widgets to StyleButton::Present; nothing about the
 * style is stored here.
 */
#include "game/Menus/GiftStyleButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Menus/StyleButton.h"

namespace Menus {

void GiftStyleButton::Initialize(const Game::FightingStyle& style) {
    StyleButton::Present(style, icon.Get(), styleName.Get(), colorBG.Get());
}

}  // namespace Menus
