#pragma once

#include <vector>

namespace Engine {
class AssetRegistry;
class RenderTexture;
}  // namespace Engine
namespace Game {
class SkinData;
}

namespace Content {

// The render textures of the shop's item pictures: picture i is what preview i photographs and
// what the item in cell i of every page shows (one page is on screen at a time, and the
// previews re-photograph a page when its tab is selected).
class ShopPictures {
public:
    // Pixel size of a picture (square).
    static constexpr int PictureSize = 256;

    ShopPictures() = delete;

    // Cells of the longest page of the catalogue: the number of pictures and previews.
    static int Count(const Game::SkinData& skins);
    // The pictures "ShopPicture_<i>" of the registry, made when missing, and every item of the
    // catalogue given the picture of its cell. Built twice, it reuses the same textures.
    static std::vector<Engine::RenderTexture*> Assign(Game::SkinData& skins,
                                                      Engine::AssetRegistry& registry);
};

}  // namespace Content
