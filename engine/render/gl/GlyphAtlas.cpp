/*
 * Packs glyph bitmaps onto shelves: they go left to right in one row, and a full row opens the
 * next above its tallest glyph. Find returns a stored glyph or, on a miss, rasterises into a
 * shared scratch bitmap and has Place copy it in. When Place finds no room, StartOver empties
 * everything and the glyph is placed again. Changes widen one band of dirty rows until
 * TakeDirtyRows hands it over and resets it.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {

// Empty pixels around every glyph, so bilinear sampling never picks up a neighbour.
constexpr int kPadding = 1;

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>{}(key.font);
    hash ^=
        std::hash<uint32_t>{}(key.codepoint) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= std::hash<int>{}(key.size) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : size_(std::max(64, size)),
      maxSize_(std::max(size_, maxSize)),
      pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_)) {
    // The whole picture counts as changed, so the first upload also carries the zeroed pixels.
    MarkDirty(0, size_);
}

int GlyphAtlas::QuantizeSize(float pixelSize) {
    // std::lround has no defined result for NaN or infinity, so these become 1. Otherwise 12.5
    // gives 13, 0.2 gives 1 and 300 gives 256.
    if (!std::isfinite(pixelSize)) {
        return 1;
    }
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, MaxPixelSize);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Font& font, uint32_t codepoint, float pixelSize) {
    const Key key{&font, codepoint, QuantizeSize(pixelSize)};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    Glyph glyph;
    if (font.Rasterize(codepoint, static_cast<float>(key.size), scratch_) && scratch_.width > 0 &&
        scratch_.height > 0) {
        if (!Place(scratch_, glyph)) {
            StartOver();
            Place(scratch_, glyph);  // a glyph of at most MaxPixelSize always fits an empty atlas
        }
    }
    // Glyphs without ink are stored too, so a space is not rasterised again. The reference
    // survives later insertions but not StartOver, which clears the map.
    return glyphs_.emplace(key, glyph).first->second;
}

bool GlyphAtlas::Place(const Font::GlyphBitmap& bitmap, Glyph& glyph) {
    const int width = bitmap.width + 2 * kPadding;
    const int height = bitmap.height + 2 * kPadding;
    if (width > size_ || height > size_) {
        return true;  // cannot be drawn at all; leave it without ink rather than start over
    }
    if (shelfX_ + width > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The shelf may already have advanced here; Find answers false with StartOver, which resets
    // it.
    if (shelfY_ + height > size_) {
        return false;
    }
    // In an empty 512 atlas a 20 x 30 bitmap lands at (1, 1), its uv is (1, 1, 20, 30) / 512, and
    // the next glyph's cell starts at x = 22.
    const int left = shelfX_ + kPadding;
    const int bottom = shelfY_ + kPadding;
    // The bitmap's rows run top first; the atlas keeps the bottom row first.
    for (int row = 0; row < bitmap.height; ++row) {
        const int atlasRow = bottom + bitmap.height - 1 - row;
        std::copy_n(bitmap.alpha.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width),
                    bitmap.width,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(atlasRow * size_ + left));
    }
    MarkDirty(bottom, bitmap.height);
    const float scale = 1.0f / static_cast<float>(size_);
    glyph.uv =
        Rect(static_cast<float>(left) * scale, static_cast<float>(bottom) * scale,
             static_cast<float>(bitmap.width) * scale, static_cast<float>(bitmap.height) * scale);
    glyph.ink = true;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void GlyphAtlas::StartOver() {
    glyphs_.clear();
    if (size_ * 2 <= maxSize_) {
        size_ *= 2;
        pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
    } else {
        std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    }
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
    ++generation_;
    MarkDirty(0, size_);
}

void GlyphAtlas::MarkDirty(int firstRow, int rowCount) {
    if (rowCount <= 0) {
        return;
    }
    if (dirtyEnd_ <= dirtyFirst_) {
        dirtyFirst_ = firstRow;
        dirtyEnd_ = firstRow + rowCount;
        return;
    }
    // Rows between two changes are included: 10 to 19 and 40 to 44 become 10 to 44.
    dirtyFirst_ = std::min(dirtyFirst_, firstRow);
    dirtyEnd_ = std::max(dirtyEnd_, firstRow + rowCount);
}

bool GlyphAtlas::TakeDirtyRows(int& firstRow, int& rowCount) {
    if (dirtyEnd_ <= dirtyFirst_) {
        return false;
    }
    firstRow = dirtyFirst_;
    rowCount = dirtyEnd_ - dirtyFirst_;
    dirtyFirst_ = 0;
    dirtyEnd_ = 0;
    return true;
}

}  // namespace Engine
