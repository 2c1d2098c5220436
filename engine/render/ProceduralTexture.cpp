/*
 * Fills a texture with a pattern computed pixel by pixel. Each painter works out its cell or band
 * sizes from the texture's current dimensions, then gives Paint a function from pixel position to
 * colour. Paint calls it for every pixel before returning, so those functions can capture the
 * painter's locals by reference.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Paints every pixel from `colorAt(x, y)` (y from the top) into one buffer, then hands it over
// in one piece so the texture's version grows once.
template <class F>
void Paint(Texture& texture, F&& colorAt) {
    const int width = texture.Width();
    const int height = texture.Height();
    // Widened before multiplying, so the byte count is not computed in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    auto byte = [](float channel) {
        // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = colorAt(x, y);
            rgba[at++] = byte(c.r);
            rgba[at++] = byte(c.g);
            rgba[at++] = byte(c.b);
            rgba[at++] = byte(c.a);
        }
    }
    texture.SetPixels(rgba);
}

}  // namespace

void ProceduralTexture::Checker(Texture& texture, int cellsAcross, Color a, Color b) {
    // Whole pixels per square, at least 1. A width of 100 with 8 cells gives 12-pixel squares, and
    // the remaining 4 pixels begin a ninth.
    const int cell = std::max(1, texture.Width() / std::max(1, cellsAcross));
    Paint(texture, [&](int x, int y) { return ((x / cell + y / cell) % 2 == 0) ? a : b; });
}

void ProceduralTexture::Stripes(Texture& texture, int count, Color a, Color b, bool vertical) {
    const int bands = std::max(1, count);
    const int extent = vertical ? texture.Width() : texture.Height();
    Paint(texture, [&](int x, int y) {
        const int along = vertical ? x : y;
        // Multiplying before dividing spreads the rounding over the bands: 10 pixels in 3 bands
        // split into 4, 3 and 3.
        return (along * bands / std::max(1, extent)) % 2 == 0 ? a : b;
    });
}

void ProceduralTexture::VerticalGradient(Texture& texture, Color top, Color bottom) {
    const int height = texture.Height();
    Paint(texture, [&](int, int y) {
        // Dividing by height − 1 makes the last row exactly `bottom`; a single row gets `top` and
        // avoids a division by zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        return Color::LerpUnclamped(top, bottom, t);
    });
}

void ProceduralTexture::Grid(Texture& texture, int cells, Color line, Color fill,
                             float lineFraction) {
    const float cellCount = static_cast<float>(std::max(1, cells));
    // Each cell draws half the line along both its edges, so neighbours together make a full one,
    // while the texture's border shows half. With 10-pixel cells and a fraction of 0.2, the first
    // and last pixel of each cell (0.05 and 0.95) are line.
    const float half = std::clamp(lineFraction, 0.0f, 1.0f) * 0.5f;
    const float width = static_cast<float>(texture.Width());
    const float height = static_cast<float>(texture.Height());
    auto onLine = [&](float position, float extent) {
        // Position within its cell, 0..1, measured at the pixel's centre.
        const float inCell = std::fmod((position + 0.5f) / extent * cellCount, 1.0f);
        return inCell < half || inCell > 1.0f - half;
    };
    Paint(texture, [&](int x, int y) {
        return onLine(static_cast<float>(x), width) || onLine(static_cast<float>(y), height) ? line
                                                                                             : fill;
    });
}

}  // namespace Engine
