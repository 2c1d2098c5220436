#pragma once

#include "content/scene/menus/MenuTransitions.h"

namespace Engine {
class AssetRegistry;
class Transform;
}  // namespace Engine
namespace Game {
class SkinData;
}
namespace Menus {
class ShopMenu;
}

namespace Content {

// The shop screen: over the lower two-thirds of the screen (the upper part shows the player's
// fighter through the shop camera) a panel with the row of six slot tabs ("帽子", "上衣", "裤子",
// "手套", "腰带", "鞋子", each with its badge), the selected tab's page of item cells in three
// columns (the item's picture, a dim and a padlock while unbought, the video count of a video
// item, a tick while worn, a gold frame for the roulette), and under it the coin unlock (coin
// icon, price, badge) beside the video unlock. A round close button sits at the top right.
//
// The pages come from `skins` (null: an empty shop); every item gets the picture of its cell
// (ShopPictures). Templates are statics that live for the whole run.
class ShopScreenBuilder {
public:
    ShopScreenBuilder() = delete;

    static Menus::ShopMenu& Build(Engine::Transform& canvas, const MenuTransitions& transitions,
                                  Game::SkinData* skins, Engine::AssetRegistry& assets);
};

}  // namespace Content
