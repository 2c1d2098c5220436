#include "zandortools/Shop/UISprite.h"

#include "engine/ui/Image.h"

namespace ZandorTools::Shop {

void UISprite::Init(ISprite& target) {
    for (auto& image : images) {
        if (Engine::Image* shown = image.Get(); shown != nullptr) {
            shown->Sprite(target.Sprite());
        }
    }
}

}  // namespace ZandorTools::Shop
