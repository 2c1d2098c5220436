#pragma once

#include "content/scene/FighterParts.h"

namespace Engine {
class AssetRegistry;
}
namespace Menus {
class ShopMenu;
}

namespace Content {

// The shop's item pictures in the world: one preview per cell of the longest page, each a
// display-only fighter in its guard pose (no physics: bones, drawn segments in the four garment
// materials, every 3D garment as a hidden preview piece) and a camera that renders it into the
// cell's picture (ShopPictures) from a pose chosen per slot. The previews stand far from the
// arena on a layer of their own, which only their cameras draw, and stay hidden except for the
// frame of a snapshot. The ShopPreviewManager re-photographs a page whenever its tab is chosen.
class ShopPreviewBuilder {
public:
    // The layer of the preview fighters.
    static constexpr int PreviewLayer = 20;

    ShopPreviewBuilder() = delete;

    static void Build(const FighterParts& parts, Menus::ShopMenu& shop,
                      Engine::AssetRegistry& registry);
};

}  // namespace Content
