/*
 * Checks the quads a canvas hands out for drawing: their corners, texture coordinates, colours,
 * clipping and order. Tests place graphics on the fixture's canvas, change them, and ask for
 * DrawList again, which reflects the changes without a frame having to run. Many checks measure
 * areas in place of single corners, so they hold however a shape is cut into quads. The last tests
 * turn to the sprite atlas, where painted sprites get their place at once and their pixels when
 * the page is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SdfPainter.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Image;
using Engine::Rect;
using Engine::UiDrawItem;

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the modulo closes the loop from corner 3 to corner 0. The absolute value makes the winding
// irrelevant, and a triangle given as a quad with a repeated corner still measures correctly.
float QuadArea(const UiDrawItem& item) {
    float area = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = item.positions[i];
        const glm::vec2 b = item.positions[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

// Overlapping quads are counted twice, so the sum equals the covered area as long as the quads do
// not overlap.
float TotalArea(const std::vector<UiDrawItem>& items) {
    float sum = 0.0f;
    for (const UiDrawItem& item : items) {
        sum += QuadArea(item);
    }
    return sum;
}

class DrawListTest : public UiTesting::UiTest {
protected:
    DrawListTest() : canvas(Engine::UiFactory::CreateCanvas()) {}
    Engine::Canvas& canvas;
};

TEST_F(DrawListTest, SimpleImageIsOneQuadOverItsScreenRect) {
    Image& image = PlacedImage("Image", canvas.GetTransform(), {100, 200, 50, 40});
    image.SpriteName("icon_star");
    image.Color(Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    const std::vector<UiDrawItem>& items = canvas.DrawList();
    ASSERT_EQ(items.size(), 1u);
    const UiDrawItem& quad = items[0];
    const Engine::Sprite* star = Ui().Atlas().Find("icon_star");
    EXPECT_EQ(quad.texture, star->texture);
    // Corner 0 is the minimum and corner 2 the one diagonally opposite: 100 + 50 and 200 + 40.
    EXPECT_EQ(quad.positions[0], glm::vec2(100, 200));
    EXPECT_EQ(quad.positions[2], glm::vec2(150, 240));
    EXPECT_EQ(quad.uvs[0], star->uv.Min());
    EXPECT_EQ(quad.uvs[2], star->uv.Max());
    EXPECT_EQ(quad.color, Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(quad.source, image.Id());
    // Draw order is hierarchy order: a later sibling comes after.
    PlacedImage("Later", canvas.GetTransform(), {0, 0, 10, 10});
    ASSERT_EQ(canvas.DrawList().size(), 2u);
    EXPECT_EQ(canvas.DrawList()[1].positions[2], glm::vec2(10, 10));
}

TEST_F(DrawListTest, SlicedImageKeepsItsBorders) {
    Image& image = PlacedImage("Panel", canvas.GetTransform(), {0, 0, 300, 100});
    image.SpriteName("panel");
    image.ImageType(Image::Type::Sliced);
    const std::vector<UiDrawItem>& items = canvas.DrawList();
    // Two borders on each axis cut the image into 3 x 3 pieces.
    ASSERT_EQ(items.size(), 9u);
    // Corner pieces keep the sprite's 20-pixel border; the whole covers the rectangle.
    EXPECT_FLOAT_EQ(QuadArea(items[0]), 400.0f);
    EXPECT_NEAR(TotalArea(items), 300.0f * 100.0f, 0.5f);
    // A multiplier of 2 halves the corners.
    image.PixelsPerUnitMultiplier(2.0f);
    // The border shrinks from 20 to 10 pixels, so a corner piece covers 10 * 10 = 100.
    EXPECT_FLOAT_EQ(QuadArea(canvas.DrawList()[0]), 100.0f);
    image.PixelsPerUnitMultiplier(1.0f);
    // Smaller than its borders: they shrink to fit.
    Engine::UiFactory::Place(*image.GetRectTransform(), {0, 0, 20, 20});
    // Two borders of 20 need 40 pixels where 20 are available. Unshrunk, the corner pieces would
    // overlap and the sum would exceed 20 * 20 = 400.
    EXPECT_NEAR(TotalArea(canvas.DrawList()), 400.0f, 0.01f);
}

TEST_F(DrawListTest, FilledImagesCoverTheirFillAmount) {
    // areaFraction is kept apart from amount because a radial fill sweeps an angle, and equal
    // angles need not cover equal areas of a square.
    struct Case {
        Image::Method method;
        int origin;
        bool clockwise;
        float amount;
        float areaFraction;
    };
    const Case cases[] = {
        {Image::Method::Horizontal, 0, true, 0.3f, 0.3f},
        {Image::Method::Horizontal, 1, true, 0.3f, 0.3f},
        {Image::Method::Vertical, 1, true, 0.75f, 0.75f},
        {Image::Method::Radial360, 0, true, 0.25f, 0.25f},
        {Image::Method::Radial360, 2, false, 0.125f, 0.125f},
        {Image::Method::Radial360, 3, true, 0.5f, 0.5f},
        {Image::Method::Radial360, 1, true, 0.75f, 0.75f},
        {Image::Method::Radial180, 0, true, 0.5f, 0.5f},
        // From the right edge, 45° up along it: the triangle to the top edge's middle.
        {Image::Method::Radial180, 3, false, 0.25f, 0.125f},
        {Image::Method::Radial90, 0, true, 0.5f, 0.5f},
        {Image::Method::Radial90, 2, false, 0.5f, 0.5f},
        {Image::Method::Radial360, 0, true, 1.0f, 1.0f},
        {Image::Method::Radial360, 0, true, 0.0f, 0.0f},
    };
    // A square keeps the radial numbers simple: 45 degrees from the vertical cuts a quadrant
    // exactly in half, so 0.125 of a full circle covers 0.125 of the area.
    Image& image = PlacedImage("Fill", canvas.GetTransform(), {100, 100, 200, 200});
    image.ImageType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        image.FillMethod(c.method);
        image.FillOrigin(c.origin);
        image.FillClockwise(c.clockwise);
        image.FillAmount(c.amount);
        const std::vector<UiDrawItem>& items = canvas.DrawList();
        EXPECT_NEAR(TotalArea(items), 200.0f * 200.0f * c.areaFraction, 1.0f);
        // The right area could still lie in the wrong place, so each corner must also stay within
        // the image, with 0.01 allowed for rounding.
        for (const UiDrawItem& item : items) {
            for (const glm::vec2& p : item.positions) {
                EXPECT_GE(p.x, 99.99f);
                EXPECT_LE(p.x, 300.01f);
                EXPECT_GE(p.y, 99.99f);
                EXPECT_LE(p.y, 300.01f);
            }
        }
    }
    // Clockwise from the top: the first quarter is the top-right quarter.
    image.FillMethod(Image::Method::Radial360);
    image.FillOrigin(static_cast<int>(Image::Origin360::Top));
    image.FillClockwise(true);
    image.FillAmount(0.25f);
    // The centre is at (200, 200) and y grows upwards, so the top-right quarter has both
    // coordinates from 200 up.
    for (const UiDrawItem& item : canvas.DrawList()) {
        for (const glm::vec2& p : item.positions) {
            EXPECT_GE(p.x, 199.99f);
            EXPECT_GE(p.y, 199.99f);
        }
    }
}

TEST_F(DrawListTest, MissingSpriteLogsOnceAndDrawsNothingButStillCatchesPointers) {
    // The capture has to exist before the names are set, because setting a name is what looks the
    // sprite up and logs.
    Engine::LogCapture log;
    Image& first = PlacedImage("First", canvas.GetTransform(), {0, 0, 100, 100});
    Image& second = PlacedImage("Second", canvas.GetTransform(), {200, 0, 100, 100});
    first.SpriteName("no_such_sprite");
    second.SpriteName("no_such_sprite");
    EXPECT_TRUE(first.IsSpriteMissing());
    // Two images ask for the same unknown name, and one warning covers both.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(canvas.DrawList().empty());
    EXPECT_EQ(HitName({50, 50}), "First");
    // Without a sprite at all an image is a plain quad.
    first.Sprite(nullptr);
    // The one quad belongs to first; second still names the unknown sprite and draws nothing.
    ASSERT_EQ(canvas.DrawList().size(), 1u);
    EXPECT_TRUE(canvas.DrawList()[0].texture.IsNone());
}

TEST_F(DrawListTest, AlphaGroupsMultiplyDownTheHierarchy) {
    Engine::RectTransform& outer = PlacedRect("Outer", canvas.GetTransform(), {0, 0, 500, 500});
    Engine::AlphaGroup& outerGroup = outer.Owner().AddComponent<Engine::AlphaGroup>();
    Engine::RectTransform& inner = PlacedRect("Inner", outer.GetTransform(), {0, 0, 500, 500});
    Engine::AlphaGroup& innerGroup = inner.Owner().AddComponent<Engine::AlphaGroup>();
    Image& image = PlacedImage("Image", inner.GetTransform(), {0, 0, 50, 50});
    image.Color(Engine::Color(1, 1, 1, 0.8f));
    outerGroup.Alpha(0.5f);
    innerGroup.Alpha(0.5f);
    EXPECT_FLOAT_EQ(Engine::AlphaGroup::EffectiveAlpha(image.Owner()), 0.25f);
    ASSERT_EQ(canvas.DrawList().size(), 1u);
    // The image's own alpha joins the two groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(canvas.DrawList()[0].color.a, 0.2f);
    innerGroup.IgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Engine::AlphaGroup::EffectiveAlpha(image.Owner()), 0.5f);
    // The outer group drops out, leaving 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(canvas.DrawList()[0].color.a, 0.4f);
    innerGroup.Alpha(2.0f);
    // Alpha is clamped to 1 when it is set.
    EXPECT_FLOAT_EQ(innerGroup.Alpha(), 1.0f);
    // Fully transparent: nothing to draw.
    innerGroup.Alpha(0.0f);
    EXPECT_TRUE(canvas.DrawList().empty());
    innerGroup.Enabled(false);
    // A disabled group loses its alpha of 0 and its ignore flag alike, so the outer group counts
    // again: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(canvas.DrawList()[0].color.a, 0.4f);
}

TEST_F(DrawListTest, RectMaskClipsDrawingAndHits) {
    Engine::RectTransform& viewport =
        PlacedRect("Viewport", canvas.GetTransform(), {100, 100, 200, 200});
    viewport.Owner().AddComponent<Engine::RectMask2D>();
    PlacedImage("Content", viewport.GetTransform(), {-50, -50, 400, 400});
    const std::vector<UiDrawItem>& items = canvas.DrawList();
    ASSERT_EQ(items.size(), 1u);
    // Clipping leaves the quad whole and sends the mask's rectangle along with it.
    EXPECT_TRUE(items[0].clipped);
    UiTesting::ExpectRectNear(items[0].clip, {100, 100, 200, 200});
    EXPECT_EQ(HitName({150, 150}), "Content");
    // The content begins at 100 - 50 = 50, so (60, 60) is inside the image and is rejected by the
    // mask alone.
    EXPECT_EQ(HitName({60, 60}), "");
}

TEST_F(DrawListTest, ShadowAndOutlineDrawCopiesBehindTheGraphic) {
    Image& image = PlacedImage("Image", canvas.GetTransform(), {100, 100, 50, 50});
    image.Color(Engine::Color(1, 1, 1, 0.8f));
    Engine::Shadow& shadow = image.Owner().AddComponent<Engine::Shadow>();
    shadow.EffectDistance({4, -4});
    // Taken as a copy, unlike in the tests above, because the variable is filled again after the
    // effect has been exchanged.
    std::vector<UiDrawItem> items = canvas.DrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].positions[0], glm::vec2(104, 96));
    // The shadow's alpha is half of the image's 0.8, so a fading graphic takes its shadow along.
    EXPECT_EQ(items[0].color, Engine::Color(0, 0, 0, 0.4f));
    EXPECT_EQ(items[1].positions[0], glm::vec2(100, 100));
    // Removed at once, so that the outline is the one effect left in the next list.
    Engine::DestroyImmediate(shadow);
    image.Owner().AddComponent<Engine::Outline>().EffectDistance({2, 2});
    items = canvas.DrawList();
    // Four copies, one for each diagonal, and the graphic itself last so that it lies on top.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].positions[0], glm::vec2(102, 102));
    EXPECT_EQ(items[3].positions[0], glm::vec2(98, 98));
    EXPECT_EQ(items[4].color.a, 0.8f);
}

TEST_F(DrawListTest, RawImageDrawsItsTextureAndUvRect) {
    Engine::RawImage& raw = Engine::UiFactory::CreateRect("Raw", canvas.GetTransform())
                                .Owner()
                                .AddComponent<Engine::RawImage>();
    // A bare handle without any pixels is enough, since the draw list carries the handle and does
    // not read the texture.
    const Engine::TextureHandle texture = Engine::TextureHandle::Allocate();
    raw.Texture(texture);
    raw.UvRect({0.5f, 0.0f, 0.5f, 1.0f});
    ASSERT_EQ(canvas.DrawList().size(), 1u);
    EXPECT_EQ(canvas.DrawList()[0].texture, texture);
    EXPECT_EQ(canvas.DrawList()[0].uvs[0], glm::vec2(0.5f, 0.0f));
    // The rectangle is given as position and size, so its far corner is 0.5 + 0.5 = 1 in x.
    EXPECT_EQ(canvas.DrawList()[0].uvs[2], glm::vec2(1.0f, 1.0f));
}

TEST_F(DrawListTest, AtlasHoldsTheBuiltInSpritesOnPages) {
    Engine::SpriteAtlas& atlas = Ui().Atlas();
    for (const char* name : {"white", "panel", "circle", "badge", "icon_coin", "icon_settings",
                             "error", "warning", "log"}) {
        SCOPED_TRACE(name);
        const Engine::Sprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr);
        // The index stored in a sprite must lead back to the very same object.
        EXPECT_EQ(atlas.At(sprite->index), sprite);
        const Engine::SpriteAtlas::Page* page = atlas.FindPage(sprite->texture);
        ASSERT_NE(page, nullptr);
        // Some pixel of the sprite is drawn.
        bool painted = false;
        const int x0 = static_cast<int>(sprite->pixelRect.x);
        // pixelRect counts y from the bottom of the page while the pixel rows are stored from the
        // top, so the sprite's first row is the page height minus the sprite's upper edge.
        const int top =
            page->height - static_cast<int>(sprite->pixelRect.y + sprite->pixelRect.height);
        for (int y = 0; y < static_cast<int>(sprite->pixelRect.height) && !painted; ++y) {
            for (int x = 0; x < static_cast<int>(sprite->pixelRect.width); ++x) {
                // Four bytes per pixel, with alpha at offset 3. The break leaves the inner loop;
                // the outer one ends through its check of painted.
                if (page->rgba[static_cast<size_t>(((top + y) * page->width + x0 + x) * 4 + 3)] >
                    0) {
                    painted = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(painted);
    }
    EXPECT_TRUE(atlas.Find("panel")->HasBorder());
    EXPECT_EQ(atlas.At(-1), nullptr);
    EXPECT_EQ(atlas.At(100000), nullptr);
    Engine::LogCapture log;
    const std::vector<uint8_t> wrong(10, 0);
    // A 4 x 4 sprite needs 4 * 4 * 4 = 64 bytes. With 10 the atlas returns null and logs one
    // error.
    EXPECT_EQ(atlas.Add("broken", 4, 4, wrong), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace

namespace {

// The alpha of the sprite's pixel at (x, row) counted from its top-left, read through the page.
uint8_t SpriteAlpha(Engine::SpriteAtlas& atlas, const Engine::Sprite& sprite, int x, int row) {
    const Engine::SpriteAtlas::Page* page = atlas.FindPage(sprite.texture);
    const int x0 = static_cast<int>(sprite.pixelRect.x);
    // Turns the bottom-based rectangle into a row counted from the top of the page.
    const int top = page->height - static_cast<int>(sprite.pixelRect.y + sprite.pixelRect.height);
    return page->rgba[static_cast<size_t>(((top + row) * page->width + x0 + x) * 4 + 3)];
}

}  // namespace

TEST_F(DrawListTest, PaintedSpritesArePlacedAtOnceAndPaintedWhenTheirPageIsRead) {
    Engine::SpriteAtlas& atlas = Ui().Atlas();
    Engine::SdfPainter painter(16, 8);
    int evaluations = 0;
    // Paint stores the shape function without calling it. The function holds a reference to
    // evaluations, so that counter has to live until the page has been read.
    painter.Paint(
        [&evaluations](glm::vec2) {
            ++evaluations;
            return -1.0f;  // inside everywhere
        },
        Engine::Color::White());
    const Engine::Sprite* sprite = atlas.Add("lazy_block", std::move(painter));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelRect.width, 16.0f);
    EXPECT_EQ(sprite->pixelRect.height, 8.0f);
    // Size and place are known already, although no pixel has been computed.
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(SpriteAlpha(atlas, *sprite, 3, 3), 255);
    // Asking for one pixel reads the page through FindPage, which paints the whole sprite: 16 * 8
    // = 128 calls, one per pixel.
    EXPECT_EQ(evaluations, 16 * 8);
    // Painted once: later reads find the pixels in place.
    atlas.FindPage(sprite->texture);
    EXPECT_EQ(evaluations, 16 * 8);
}

TEST_F(DrawListTest, PixelsGivenForASpriteStillWaitingReplaceItsPainting) {
    Engine::SpriteAtlas& atlas = Ui().Atlas();
    Engine::SdfPainter painter(4, 4);
    painter.Paint([](glm::vec2) { return -1.0f; }, Engine::Color::White());
    const Engine::Sprite* painted = atlas.Add("replaced", std::move(painter));
    // All zero bytes are fully transparent, in clear contrast to the opaque white waiting to be
    // painted.
    const std::vector<uint8_t> clear(4 * 4 * 4, 0);
    const Engine::Sprite* given = atlas.Add("replaced", 4, 4, clear);
    // The sprite object is kept, so a pointer obtained from the first Add stays usable.
    EXPECT_EQ(given, painted);
    // Reading the page must not run the replaced painting; if it did, the alpha would be 255.
    EXPECT_EQ(SpriteAlpha(atlas, *given, 1, 1), 0);
}
