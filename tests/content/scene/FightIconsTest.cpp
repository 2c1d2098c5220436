/*
 * Draws the fight icons into an atlas and judges them by their pixels. The test looks up each
 * expected name, reads that sprite's alpha channel back through a helper, measures how much of it
 * is covered, and collects the alpha data in a set to find duplicates. Colour plays no part in the
 * comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/scene/FightIcons.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

// Pixels of a sprite, read back from its atlas page (rows top first).
std::vector<uint8_t> Alpha(const Engine::SpriteAtlas& atlas, const Engine::Sprite& sprite) {
    const Engine::SpriteAtlas::Page* page = atlas.FindPage(sprite.texture);
    std::vector<uint8_t> alpha;
    const int x0 = static_cast<int>(sprite.pixelRect.x);
    const int w = static_cast<int>(sprite.pixelRect.width);
    const int h = static_cast<int>(sprite.pixelRect.height);
    // The sprite's y counts from the bottom of the page, the pixel rows from the top. On a page
    // 256 high, a sprite at y 10 and 64 high starts at row 256 - 10 - 64 = 182.
    const int top = page->height - static_cast<int>(sprite.pixelRect.y) - h;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            alpha.push_back(
                page->rgba[static_cast<size_t>(((top + row) * page->width + x0 + x) * 4 + 3)]);
        }
    }
    return alpha;
}

TEST(FightIcons, EveryIconIsAReadableDistinctShape) {
    Engine::SpriteAtlas atlas;
    const int added = Content::FightIcons::AddTo(atlas);
    const std::vector<std::string> names = {
        "icon_fist", "icon_hook",      "icon_kick",      "icon_uppercut", "icon_knee",
        "icon_fire", "icon_lightning", "icon_snowflake", "icon_tornado",  "icon_shield",
        "icon_beam", "icon_bomb",      "icon_shuriken",  "icon_dragon",   "icon_meteor",
        "icon_jump", "icon_dodge",     "icon_teleport",  "icon_slam",     "icon_headbutt",
        "icon_palm"};
    // An icon added to the builder needs its name in the list above, or this count fails.
    EXPECT_EQ(added, static_cast<int>(names.size()));
    std::set<std::vector<uint8_t>> shapes;
    for (const std::string& name : names) {
        const Engine::Sprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        const std::vector<uint8_t> alpha = Alpha(atlas, *sprite);
        int covered = 0;
        for (uint8_t a : alpha) {
            // A pixel counts as covered from 128 up, about half opaque, so faint antialiased edges
            // are left out.
            covered += a > 127 ? 1 : 0;
        }
        const double fraction = static_cast<double>(covered) / static_cast<double>(alpha.size());
        // Thin enough to read as a pictogram, big enough to see on a button.
        EXPECT_GT(fraction, 0.08) << name;
        EXPECT_LT(fraction, 0.65) << name;
        shapes.insert(alpha);
    }
    // Two icons with the same alpha data merge into one set entry and make the set smaller than
    // the list.
    EXPECT_EQ(shapes.size(), names.size());
}

}  // namespace
