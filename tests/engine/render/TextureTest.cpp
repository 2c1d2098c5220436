/*
 * Covers textures from single pixels up to the materials that pick them. Texture keeps four bytes
 * per pixel with the top row first, and the procedural patterns paint into such a texture.
 * TextureLibrary finds textures by name and by handle, and it also hands out handles for render
 * textures. Material decides which texture a slot shows. The library tests use the engine fixture
 * because the library is reached through a shared instance, while the others work on local
 * objects.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/camera/RenderTexture.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Color;
using Engine::Texture;

// The default tolerance is one step of an 8-bit channel, since colours are floats but are stored
// as bytes.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1.0f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(TextureTest, PixelsAreAddressedFromTheTopLeftAndOutsideIsIgnored) {
    Texture texture("Test", 3, 2, Color::Black());
    ASSERT_EQ(texture.Pixels().size(), 3u * 2u * 4u);
    const uint32_t version = texture.Version();
    texture.SetPixel(2, 0, {1.0f, 0.5f, 0.0f, 1.0f});
    // A write raises the version, so whoever remembers an older number can tell that the pixels
    // have changed.
    EXPECT_GT(texture.Version(), version);
    // Top row first: (2, 0) is the third pixel of the buffer.
    EXPECT_EQ(texture.Pixels()[8], 255);
    // 0.5 * 255 = 127.5 is rounded up to 128, not cut to 127. Read back, that is 0.502, which is
    // why the next check allows half a step.
    EXPECT_EQ(texture.Pixels()[9], 128);
    ExpectColorNear(texture.GetPixel(2, 0), {1.0f, 0.5f, 0.0f, 1.0f}, 0.5f / 255.0f + 1e-3f);

    // The whole buffer is compared, because a stray write could land in another pixel. Unchecked,
    // (3, 1) would be pixel 1 * 3 + 3 = 6, one past the last.
    const std::vector<uint8_t> before(texture.Pixels().begin(), texture.Pixels().end());
    texture.SetPixel(-1, 0, Color::White());
    texture.SetPixel(0, 2, Color::White());
    texture.SetPixel(3, 1, Color::White());
    EXPECT_EQ(std::vector<uint8_t>(texture.Pixels().begin(), texture.Pixels().end()), before);
    // Reading outside gives a clear colour instead of an error.
    ExpectColorNear(texture.GetPixel(7, 7), Color::Clear());
    // Channels out of range (and not numbers) are clamped, not wrapped.
    texture.SetPixel(0, 0, {2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f});
    // 2 becomes 1, -1 becomes 0 and NaN becomes 0.
    ExpectColorNear(texture.GetPixel(0, 0), {1.0f, 0.0f, 0.0f, 1.0f});
}

TEST(TextureTest, AWrongPixelCountIsRefusedAndSizesBelowOneCountAsOne) {
    Texture texture("Tiny", 0, -5);
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 1);
    Engine::LogCapture log;
    // One pixel needs 4 bytes, so 8 are refused. The white checked below is the default fill, left
    // as it was by the refused call.
    const std::vector<uint8_t> wrong(8, 0);
    EXPECT_FALSE(texture.SetPixels(wrong));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    ExpectColorNear(texture.GetPixel(0, 0), Color::White());
    const std::vector<uint8_t> right = {10, 20, 30, 40};
    EXPECT_TRUE(texture.SetPixels(right));
    EXPECT_EQ(texture.Pixels()[3], 40);
    // Every texture has a handle of its own.
    EXPECT_FALSE(texture.Handle().IsNone());
    // The temporary texture lives until the end of this statement, so both handles belong to
    // living textures when they are compared.
    EXPECT_NE(texture.Handle(), Texture().Handle());
}

TEST(ProceduralTextureTest, PatternsStartWhereTheyPromise) {
    Texture texture("Pattern", 8, 8);
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    // Four cells over 8 pixels are 2 pixels each. A cell is red when its column and row add up to
    // an even number: (2, 0) is cell (1, 0), so blue, and (2, 2) is cell (1, 1), so red.
    Engine::ProceduralTexture::Checker(texture, 4, red, blue);
    ExpectColorNear(texture.GetPixel(0, 0), red);
    ExpectColorNear(texture.GetPixel(2, 0), blue);
    ExpectColorNear(texture.GetPixel(2, 2), red);
    ExpectColorNear(texture.GetPixel(7, 0), blue);

    // Two stripes over 8 rows: rows 0 to 3 are red and 4 to 7 blue. With the extra true argument
    // below, the same split runs across the columns.
    Engine::ProceduralTexture::Stripes(texture, 2, red, blue);
    ExpectColorNear(texture.GetPixel(5, 3), red);
    ExpectColorNear(texture.GetPixel(5, 4), blue);
    Engine::ProceduralTexture::Stripes(texture, 2, red, blue, true);
    ExpectColorNear(texture.GetPixel(3, 6), red);
    ExpectColorNear(texture.GetPixel(4, 6), blue);

    Engine::ProceduralTexture::VerticalGradient(texture, red, blue);
    ExpectColorNear(texture.GetPixel(0, 0), red);
    // The last row is the pure end colour, so the blend runs over 7 steps for 8 rows.
    ExpectColorNear(texture.GetPixel(0, 7), blue);

    Texture grid("Grid", 40, 40);
    // Four cells over 40 pixels put a line at 0, 10, 20 and 30. Pixel (5, 5) is in the middle of a
    // cell, and (10, 5) is on the next line.
    Engine::ProceduralTexture::Grid(grid, 4, Color::Black(), Color::White(), 0.2f);
    ExpectColorNear(grid.GetPixel(0, 5), Color::Black());
    ExpectColorNear(grid.GetPixel(5, 5), Color::White());
    ExpectColorNear(grid.GetPixel(10, 5), Color::Black());
}

class TextureLibraryTest : public Testing::EngineTest {
protected:
    Engine::TextureLibrary& Library() { return Engine::TextureLibrary::Get(); }
};

TEST_F(TextureLibraryTest, BuiltInsAreMadeOnFirstRequestAndMissesWarnOnce) {
    for (const char* name : {"white", "checker", "grid", "stripes", "gradient"}) {
        Texture* texture = Library().Find(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->Name(), name);
        // Pointers are compared, since a second texture with the same name would look equal but
        // have another handle.
        EXPECT_EQ(Library().Find(name), texture) << "made twice: " << name;
    }
    // Find answers a miss with null, while Get below warns and falls back to the white texture, so
    // its caller always has something to draw.
    EXPECT_EQ(Library().Find("no such texture"), nullptr);
    Engine::LogCapture log;
    Texture& fallback = Library().Get("no such texture");
    Library().Get("no such texture");
    EXPECT_EQ(&fallback, Library().Find("white"));
    // The exact list is compared, so a second message for the same name would fail the test.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"TextureLibrary: no texture named 'no such texture'"});
}

TEST_F(TextureLibraryTest, ANameTakenTwiceKeepsItsTextureAndHandlesResolve) {
    Texture& skin = Library().Create("Skin", 4, 4, Color::Black());
    Engine::LogCapture log;
    Texture& again = Library().Create("Skin", 8, 2, Color::White());
    // Code that holds a reference to the first texture stays valid and sees the new size and
    // pixels.
    EXPECT_EQ(&again, &skin);
    EXPECT_EQ(skin.Width(), 8);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Library().TextureFor(skin.Handle()), &skin);
    EXPECT_EQ(Library().TextureFor(Engine::TextureHandle{}), nullptr);

    Engine::RenderTexture preview(128, 128, "Preview");
    const Engine::TextureHandle handle = Library().Register(preview);
    EXPECT_FALSE(handle.IsNone());
    // Registering again returns the same handle and does not make a second entry.
    EXPECT_EQ(Library().Register(preview), handle);
    EXPECT_EQ(Library().RenderTextureFor(handle), &preview);
    // Handles of render textures resolve through their own lookup and not through the one for
    // plain textures.
    EXPECT_EQ(Library().TextureFor(handle), nullptr);
    // After Forget the handle leads to null. A render texture that goes away should be forgotten
    // first, so that the library is not left with a pointer to it.
    Library().Forget(preview);
    EXPECT_EQ(Library().RenderTextureFor(handle), nullptr);
}

TEST(MaterialTest, ASlotShowsItsOwnTextureElseTheMaterials) {
    // The material is given addresses of these textures, so they are declared first and outlive
    // it.
    Texture base("Base", 1, 1);
    Texture shirt("Shirt", 1, 1);
    Engine::Material material = Engine::Material::Lit(Color::White(), &base);
    material.SetSlotTexture(Engine::MaterialSlot::Shirt, &shirt);
    EXPECT_EQ(material.TextureFor(Engine::MaterialSlot::Shirt), &shirt);
    // Pants has no entry of its own, so the base texture is used.
    EXPECT_EQ(material.TextureFor(Engine::MaterialSlot::Pants), &base);
    EXPECT_EQ(material.TextureFor(Engine::MaterialSlot::Base), &base);
    // The base slot's entry is not where the base texture lives.
    material.SetSlotTexture(Engine::MaterialSlot::Base, &shirt);
    EXPECT_EQ(material.TextureFor(Engine::MaterialSlot::Base), &base);
    EXPECT_FALSE(material.IsTransparent());
    material.color.a = 0.5f;
    // The colour's alpha decides this: at 1 the material was opaque, at 0.5 it is not.
    EXPECT_TRUE(material.IsTransparent());
    EXPECT_TRUE(Engine::Material::Unlit(Color::Black()).unlit);
}

}  // namespace
