#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

namespace Engine {
struct Sprite;
}

namespace Menus {

// The look of a bonus card as a data asset. Cards take their look from the style they show, so
// nothing reads this; it is kept for authored content that names it.
class CardData : public Engine::Asset {
public:
    using Engine::Asset::Asset;

    std::string Title;
    std::string Description;
    const Engine::Sprite* Icon = nullptr;
    Engine::Color TitleBkgColor{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color BkgColor{0.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Menus
