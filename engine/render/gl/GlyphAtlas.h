#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Font.h"

namespace Engine {

// The rasterised glyphs the UI draws, packed into one square coverage picture (one byte per
// pixel, rows bottom first as OpenGL takes them). A glyph is rasterised with the engine's Font
// the first time it is asked for at a size (sizes are rounded to whole pixels and kept within
// 1..MaxPixelSize) and found by a hash lookup afterwards, so steady text costs no rasterising
// and no allocation. When a new glyph no longer fits, the atlas starts over empty, twice as
// large while it is below its maximum size (a phone-sized screen needs the small one, a large
// window the bigger), and Generation() grows: places handed out before are stale from then on.
//
// Plain memory, no GL: the renderer uploads the rows that TakeDirtyRows reports.
class GlyphAtlas {
public:
    static constexpr int DefaultSize = 512;
    static constexpr int DefaultMaxSize = 2048;
    static constexpr int MaxPixelSize = 256;

    struct Glyph {
        // Where the glyph's bitmap lies, in texture coordinates (origin bottom-left).
        Rect uv{};
        // False for characters without ink (spaces): nothing to draw.
        bool ink = false;
    };

    // Sides in pixels; the maximum is at least the starting size.
    explicit GlyphAtlas(int size = DefaultSize, int maxSize = DefaultMaxSize);

    // The glyph of `codepoint` in `font` at `pixelSize` (em size in screen pixels). Never null.
    const Glyph& Find(const Font& font, uint32_t codepoint, float pixelSize);

    // The side now (it may have grown since the last call).
    int Size() const { return size_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }
    // The band of rows changed since the last call (false when none did).
    bool TakeDirtyRows(int& firstRow, int& rowCount);
    uint32_t Generation() const { return generation_; }
    size_t GlyphCount() const { return glyphs_.size(); }

    static int QuantizeSize(float pixelSize);

private:
    struct Key {
        const Font* font;
        uint32_t codepoint;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    bool Place(const Font::GlyphBitmap& bitmap, Glyph& glyph);
    // Empties the atlas, doubling it first if it may still grow.
    void StartOver();
    void MarkDirty(int firstRow, int rowCount);

    int size_;
    int maxSize_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    Font::GlyphBitmap scratch_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
