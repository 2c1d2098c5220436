#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"

namespace Engine {

// A picture a camera renders into instead of the screen (shop previews, item pictures). This is
// the description only: size and name. The renderer allocates the pixels the first time it
// draws into it and keeps its own handle in `nativeHandle`; headless runs never set it.
//
// Lifetime: like every asset, owned by the AssetRegistry (or by whoever created it) for the
// whole run; cameras and items point at it without owning it.
class RenderTexture : public Asset {
public:
    RenderTexture() = default;
    RenderTexture(int pixelWidth, int pixelHeight, std::string name = {})
        : Asset(std::move(name)), width(pixelWidth), height(pixelHeight) {}

    // Size in pixels (defaults 256 × 256); values below 1 count as 1.
    int width = 256;
    int height = 256;
    // The renderer's texture object; 0 until the renderer has drawn into this texture.
    uint64_t nativeHandle = 0;

    int Width() const { return width < 1 ? 1 : width; }
    int Height() const { return height < 1 ? 1 : height; }
};

}  // namespace Engine
