#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// How a texture is sampled between its pixels.
enum class TextureFilter : uint8_t {
    Point,     // nearest pixel: crisp blocks (pixel patterns)
    Bilinear,  // blend of the four nearest pixels (default)
};

// What a texture shows outside texture coordinates 0..1.
enum class TextureWrap : uint8_t {
    Repeat,  // tiles (default)
    Clamp,   // the edge pixels stretch on
};

// A picture for materials and raw images: RGBA8 pixels with straight (not premultiplied) alpha,
// made in code (the repository carries no image files; see ProceduralTexture). As in the sprite
// atlas, rows are stored top row first and texture coordinates have their origin at the
// bottom-left, so v = 1 is the top row.
//
// Version() grows with every change of the pixels, so the renderer knows when to upload them
// again. Handle() names the texture for the UI (RawImage) through the TextureLibrary.
//
// Lifetime: an asset, owned by the TextureLibrary or the AssetRegistry for the whole run;
// materials point at it without owning it.
class Texture : public Asset {
public:
    // A 1 × 1 white texture.
    Texture();
    // `width` × `height` pixels of `fill`; sides below 1 count as 1.
    Texture(std::string name, int width, int height, Color fill = Color::White());
    // A copy would share the UI handle; textures are referred to, not copied.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // width × height × 4 bytes, rows top first.
    std::span<const uint8_t> Pixels() const { return pixels_; }
    uint32_t Version() const { return version_; }
    TextureHandle Handle() const { return handle_; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;

    // `x` from the left, `y` from the top row. Pixels outside the texture are ignored (a read
    // answers transparent black). Channels are clamped to 0..1 and rounded to 8 bits.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    void Fill(Color color);
    // New size, every pixel `fill`; sides below 1 count as 1.
    void Resize(int width, int height, Color fill = Color::White());
    // Replaces every pixel: `rgba` must hold Width() × Height() × 4 bytes, else it is refused
    // with an error and nothing changes. Returns whether it was taken.
    bool SetPixels(std::span<const uint8_t> rgba);

private:
    int width_ = 1;
    int height_ = 1;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    TextureHandle handle_;
};

}  // namespace Engine
