/*
 * Tests the picture into which glyphs are drawn once and then reused. Find returns a glyph's place
 * as texture coordinates, rasterising it on the first request. TakeDirtyRows then tells which rows
 * need uploading and resets that record, so a second call without new glyphs returns false. When
 * space runs out, the atlas grows up to its limit and after that starts over. Both change the
 * generation, the sign that places handed out earlier no longer hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/Font.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Engine::Font;
using Engine::GlyphAtlas;

// The coverage inside a glyph's place, row by row from the bottom.
int InkIn(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& glyph, int& topRowInk,
          int& bottomRowInk) {
    const int size = atlas.Size();
    // Turns texture coordinates back into pixels. Rounding matters: a product of 16.9999 would be
    // cut to 16 and shift the area by a pixel.
    const int x0 = static_cast<int>(std::lround(glyph.uv.x * static_cast<float>(size)));
    const int y0 = static_cast<int>(std::lround(glyph.uv.y * static_cast<float>(size)));
    const int w = static_cast<int>(std::lround(glyph.uv.width * static_cast<float>(size)));
    const int h = static_cast<int>(std::lround(glyph.uv.height * static_cast<float>(size)));
    int total = 0;
    topRowInk = 0;
    bottomRowInk = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const int value = atlas.Pixels()[static_cast<size_t>(y * size + x)];
            total += value;
            // Rows run from the bottom up, so the last row visited is the glyph's top.
            if (y == y0 + h - 1) {
                topRowInk += value;
            }
            if (y == y0) {
                bottomRowInk += value;
            }
        }
    }
    return total;
}

TEST(GlyphAtlasTest, AGlyphIsRasterisedOnceAndFoundAgain) {
    GlyphAtlas atlas(256);
    const Font& font = Font::Default();
    int first = 0;
    int count = 0;
    ASSERT_TRUE(atlas.TakeDirtyRows(first, count));  // the empty atlas wants uploading whole
    EXPECT_EQ(count, 256);
    EXPECT_FALSE(atlas.TakeDirtyRows(first, count));

    const GlyphAtlas::Glyph a = atlas.Find(font, 'A', 40.0f);
    ASSERT_TRUE(a.ink);
    EXPECT_GT(a.uv.width, 0.0f);
    EXPECT_GT(a.uv.height, 0.0f);
    ASSERT_TRUE(atlas.TakeDirtyRows(first, count));
    // The bound leaves a little room over the 40-pixel size but is far below the full 256 rows.
    EXPECT_LE(count, 48);  // only the rows the glyph touched
    EXPECT_EQ(atlas.GlyphCount(), 1u);

    // Found again without rasterising or allocating, and sizes round to whole pixels.
    const size_t before = Testing::AllocationCount();
    // 40.3 rounds to 40, so this is the same entry as before, while 41 below is a new one with a
    // place of its own.
    const GlyphAtlas::Glyph again = atlas.Find(font, 'A', 40.3f);
    EXPECT_EQ(Testing::AllocationCount(), before);
    EXPECT_EQ(again.uv, a.uv);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_FALSE(atlas.TakeDirtyRows(first, count));
    EXPECT_NE(atlas.Find(font, 'A', 41.0f).uv, a.uv);
}

TEST(GlyphAtlasTest, RowsAreStoredBottomFirstSoTheUvsStandUpright) {
    GlyphAtlas atlas(256);
    // "T" has its ink on the top row (the bar) and a thin stem at the bottom.
    const GlyphAtlas::Glyph t = atlas.Find(Font::Default(), 'T', 48.0f);
    ASSERT_TRUE(t.ink);
    int top = 0;
    int bottom = 0;
    EXPECT_GT(InkIn(atlas, t, top, bottom), 0);
    // Stored upside down, the thin stem would be at the top and the comparison would fail clearly;
    // the factor of 2 keeps small differences in edge smoothing from deciding it.
    EXPECT_GT(top, bottom * 2);
}

TEST(GlyphAtlasTest, BlanksHaveNoInkAndCjkComesFromTheFallback) {
    GlyphAtlas atlas(256);
    EXPECT_FALSE(atlas.Find(Font::Default(), ' ', 30.0f).ink);
    const GlyphAtlas::Glyph level = atlas.Find(Font::Default(), 0x5173, 40.0f);  // 关
    ASSERT_TRUE(level.ink);
    int top = 0;
    int bottom = 0;
    // As much coverage as 40 solid pixels, so a few faint specks would not pass for the character.
    EXPECT_GT(InkIn(atlas, level, top, bottom), 40 * 255);
}

TEST(GlyphAtlasTest, AFullAtlasGrowsToItsLimitThenStartsOver) {
    GlyphAtlas growing(128, 256);
    for (uint32_t c = 'A'; c <= 'L'; ++c) {
        ASSERT_TRUE(growing.Find(Font::Default(), c, 60.0f).ink);
    }
    EXPECT_EQ(growing.Size(), 256);
    EXPECT_EQ(growing.Pixels().size(), 256u * 256u);
    // Growing counts as a new generation because coordinates are fractions of the size: pixel 64
    // is 0.5 of 128 but 0.25 of 256.
    EXPECT_EQ(growing.Generation(), 1u);
    int first = 0;
    int count = 0;
    ASSERT_TRUE(growing.TakeDirtyRows(first, count));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 256);  // the grown picture is uploaded whole

    // Start and limit are equal, so this atlas cannot grow and has to drop its glyphs to make
    // room.
    GlyphAtlas atlas(128, 128);
    const Font& font = Font::Default();
    std::set<uint32_t> generations;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) {
        const GlyphAtlas::Glyph glyph = atlas.Find(font, c, 60.0f);
        ASSERT_TRUE(glyph.ink);
        // Every place handed out lies inside the picture.
        EXPECT_GE(glyph.uv.x, 0.0f);
        EXPECT_GE(glyph.uv.y, 0.0f);
        EXPECT_LE(glyph.uv.x + glyph.uv.width, 1.0f);
        EXPECT_LE(glyph.uv.y + glyph.uv.height, 1.0f);
        generations.insert(atlas.Generation());
    }
    EXPECT_GT(atlas.Generation(), 0u);
    // More than one value shows that the restart happened during the loop, so a caller has to
    // compare generations between lookups.
    EXPECT_GT(generations.size(), 1u);
    // Fewer than the 26 letters requested, since a restart throws the earlier ones away.
    EXPECT_LT(atlas.GlyphCount(), 26u);
    // Absurd sizes are held to the largest size and still fit.
    EXPECT_EQ(GlyphAtlas::QuantizeSize(1e9f), GlyphAtlas::MaxPixelSize);
    EXPECT_EQ(GlyphAtlas::QuantizeSize(-4.0f), 1);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast. It
    // gets the smallest size, as negative sizes do.
    EXPECT_EQ(GlyphAtlas::QuantizeSize(std::nanf("")), 1);
}

}  // namespace
