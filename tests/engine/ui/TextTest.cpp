/*
 * Checks text from font metrics through measuring and line layout to the items the canvas draws.
 * Most tests create a label, change its text, size or area, and read the result back at once,
 * without running a frame, so the label has to bring its layout up to date when asked. Expected
 * values are mostly relations, such as double size giving double width, because the real numbers
 * depend on the installed fonts. The last test uses a font that cannot be read, where the metrics
 * are fixed and exact numbers can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::Font;
using Engine::Rect;
using Engine::Text;
using Engine::UiDrawItem;
using Engine::UiDrawKind;

class TextTest : public UiTesting::UiTest {
protected:
    TextTest() : canvas(Engine::UiFactory::CreateCanvas()) {}

    // Places the label from the canvas's lower-left corner. The width of `area` decides where
    // lines wrap, and its height how many lines are kept.
    Text& Label(std::string_view content, float size, const Rect& area = {0, 0, 400, 400}) {
        Text& text = Engine::UiFactory::CreateText("Label", canvas.GetTransform(), content, size);
        Engine::UiFactory::Place(*text.GetRectTransform(), area);
        return text;
    }

    Engine::Canvas& canvas;
};

TEST_F(TextTest, InstalledFontsGiveRealMetrics) {
    const Font& font = Font::Default();
    // The checks below need real font files, so the test stops here when the default or its bold
    // face has fallen back to fixed metrics.
    ASSERT_FALSE(font.UsesFixedMetrics());
    ASSERT_FALSE(font.Bold().UsesFixedMetrics());
    // Proportional: an "i" is narrower than an "M"; metrics scale with the size.
    EXPECT_LT(font.Advance('i', 20.0f), font.Advance('M', 20.0f));
    EXPECT_FLOAT_EQ(font.Advance('M', 40.0f), 2.0f * font.Advance('M', 20.0f));
    EXPECT_GT(font.LineHeight(20.0f), 20.0f);
    // CJK comes from the fallback face.
    EXPECT_TRUE(font.HasGlyph(0x4E2D));
    EXPECT_NEAR(font.Advance(0x4E2D, 20.0f), 20.0f, 2.0f);
    Font::GlyphBitmap bitmap;
    ASSERT_TRUE(font.Rasterize(0x4E2D, 32.0f, bitmap));
    EXPECT_GT(bitmap.width, 10);
    // The bitmap holds one alpha value per pixel, without padding between rows.
    EXPECT_EQ(bitmap.alpha.size(), static_cast<size_t>(bitmap.width * bitmap.height));
    // A space has an advance but nothing to draw, so rasterising it reports false.
    EXPECT_FALSE(font.Rasterize(' ', 32.0f, bitmap));
}

// The label is 900 wide to keep the text on one line even at size 72; wrapping would spoil the
// doubled height.
TEST_F(TextTest, PreferredSizeGrowsWithTextAndFontSize) {
    Text& text = Label("Fight", 36.0f, {0, 0, 900, 600});
    const float shortWidth = text.PreferredWidth();
    EXPECT_GT(shortWidth, 36.0f);
    text.SetText("Fight harder");
    const float longWidth = text.PreferredWidth();
    EXPECT_GT(longWidth, shortWidth);
    const float oneLine = text.PreferredHeight();
    text.FontSize(72.0f);
    EXPECT_NEAR(text.PreferredWidth(), 2.0f * longWidth, 0.5f);
    EXPECT_NEAR(text.PreferredHeight(), 2.0f * oneLine, 0.5f);
    text.FontSize(36.0f);
    text.Bold(true);
    EXPECT_GT(text.PreferredWidth(), longWidth);
    // A <size> tag counts.
    text.Bold(false);
    // One enlarged word is enough to raise the height of the whole line.
    text.SetText("Fight <size=72>harder</size>");
    EXPECT_GT(text.PreferredWidth(), longWidth);
    EXPECT_GT(text.PreferredHeight(), oneLine);
    // An explicit line break adds a line and narrows the widest line.
    text.SetText("Fight\nharder");
    EXPECT_NEAR(text.PreferredHeight(), 2.0f * oneLine, 0.5f);
    EXPECT_LT(text.PreferredWidth(), longWidth);
}

TEST_F(TextTest, CjkMeasuresAndWrapsBetweenCharacters) {
    Text& text = Label("关卡完成", 40.0f, {0, 0, 100, 400});
    // The preferred width is that of the unwrapped text, about 4 × 40 = 160, although the label is
    // 100 wide.
    EXPECT_GT(text.PreferredWidth(), 150.0f);
    // Four wide characters of about 40 each in a 100-wide label: two per line.
    EXPECT_EQ(text.Layout().LineCount(), 2);
    for (const auto& glyph : text.Layout().Glyphs()) {
        EXPECT_LE(glyph.box.x + glyph.box.width, 100.5f);
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    Text& text = Label("one two three four five six", 30.0f, {0, 0, 160, 1000});
    const auto& layout = text.Layout();
    EXPECT_GE(layout.LineCount(), 3);
    for (const auto& glyph : layout.Glyphs()) {
        // Half a unit of slack on both sides allows for glyph boxes that reach slightly past the
        // advance.
        EXPECT_GE(glyph.box.x, -0.5f);
        EXPECT_LE(glyph.box.x + glyph.box.width, 160.5f);
    }
    // The preferred height is the wrapped height at the current width.
    EXPECT_NEAR(text.PreferredHeight(), layout.TextHeight(), 0.01f);
    // Forty letters without a space leave no place to wrap, so the word itself has to be broken.
    text.SetText(std::string(40, 'W'));
    EXPECT_GT(text.Layout().LineCount(), 3);
    // With overflow allowed the label's width no longer matters, and the same word stays on one
    // line.
    text.HorizontalOverflow(Text::HorizontalWrap::Overflow);
    EXPECT_EQ(text.Layout().LineCount(), 1);
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
    Text& text = Label("Hi", 40.0f, {0, 0, 400, 200});
    text.Alignment(Engine::TextAnchor::MiddleCenter);
    const auto& glyphs = text.Layout().Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // The middle between the outer edges of the two glyphs should be the middle of the 400-wide
    // label, at 200.
    const float left = glyphs.front().box.x;
    const float right = glyphs.back().box.x + glyphs.back().box.width;
    EXPECT_NEAR((left + right) * 0.5f, 200.0f, 4.0f);

    text.SetText("line one\nline two\nline three\nline four");
    text.Alignment(Engine::TextAnchor::UpperLeft);
    const int lines = text.Layout().LineCount();
    // With the height cut to 100, lines that no longer fit are dropped from the layout instead of
    // running out of the area.
    Engine::UiFactory::Place(*text.GetRectTransform(), {0, 0, 400, 100});
    EXPECT_LT(text.Layout().LineCount(), lines);
    EXPECT_LE(text.Layout().TextHeight(), 100.0f);

    // Best fit shrinks the text instead of dropping lines. Four lines in 100 units leave 25 for a
    // line, so the size used must fall below the 40 that was set while staying within the limits
    // of 8 and 80.
    text.ResizeTextForBestFit(true);
    text.BestFitMinSize(8);
    text.BestFitMaxSize(80);
    EXPECT_LT(text.FontSizeUsed(), 40.0f);
    EXPECT_GE(text.FontSizeUsed(), 8.0f);
    EXPECT_EQ(text.Layout().LineCount(), 4);
    EXPECT_LE(text.Layout().TextHeight(), 100.01f);
}

TEST_F(TextTest, DrawsGlyphsWithTagColoursAndInlineSprites) {
    Text& text = Label("a<color=#FF0000>b</color><sprite name=icon_coin>", 40.0f);
    text.Color(Engine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    const std::vector<UiDrawItem>& items = canvas.DrawList();
    // Two letters and one sprite make three items in text order; the test stops on another count
    // because it indexes them below.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiDrawKind::Glyph);
    EXPECT_EQ(items[0].codepoint, static_cast<uint32_t>('a'));
    EXPECT_EQ(items[0].color, Engine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(items[0].font, &Font::Default());
    EXPECT_FLOAT_EQ(items[0].pixelSize, 40.0f);
    // The tag replaces the label's red, green and blue, but the label's alpha still applies: 1.0 ×
    // 0.5 = 0.5.
    EXPECT_EQ(items[1].color, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    const Engine::Sprite* coin = Ui().Atlas().Find("icon_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(items[2].kind, UiDrawKind::Quad);
    EXPECT_EQ(items[2].texture, coin->texture);
    // Glyphs sit inside the label's top-left area on the screen.
    EXPECT_GT(items[0].positions[0].y, 300.0f);
}

TEST_F(TextTest, EmptyMalformedAndMissingInputsAreHarmless) {
    Engine::LogCapture log;
    Text& text = Label("", 30.0f);
    // Empty text has no width but still has a height, and it adds nothing to the draw list.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 0.0f);
    EXPECT_GT(text.PreferredHeight(), 0.0f);
    EXPECT_TRUE(canvas.DrawList().empty());
    // The valid <b> is taken as a tag. The bad size and the </color> with nothing to close remain
    // as text.
    text.SetText("<b>unclosed <size=oops>x</color>");
    EXPECT_EQ(text.Parsed().text, "unclosed <size=oops>x</color>");
    EXPECT_FALSE(canvas.DrawList().empty());
    text.SetText("<sprite name=nothing_here><sprite name=nothing_here>x");
    // Neither missing sprite is drawn, which leaves the "x" alone, and asking for the same name
    // twice logs a single warning.
    EXPECT_EQ(canvas.DrawList().size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "SpriteAtlas: no sprite named 'nothing_here'"));
    // A negative size is refused and the 30 from before is kept.
    text.FontSize(-3.0f);
    EXPECT_FLOAT_EQ(text.FontSize(), 30.0f);
    // A zero-size label wraps every character onto its own line and truncates them all.
    Engine::UiFactory::Place(*text.GetRectTransform(), {0, 0, 0, 0});
    text.SetText("abc");
    EXPECT_TRUE(canvas.DrawList().empty());
}

TEST_F(TextTest, MissingFontFallsBackToFixedMetrics) {
    // Fonts are cached for the process: a fresh path per run keeps the first-load warning.
    static int run = 0;
    const std::string path = "/nonexistent/NoSuchFont" + std::to_string(run++) + ".ttf";
    Engine::LogCapture log;
    const Font& missing = Font::Load(path);
    EXPECT_TRUE(missing.UsesFixedMetrics());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Font: cannot read '" + path + "'; using fixed-advance metrics"));
    // Fixed metrics depend on the size alone: 0.6 of it for a Latin letter and the full size for a
    // CJK character.
    EXPECT_FLOAT_EQ(missing.Advance('a', 10.0f), 6.0f);
    EXPECT_FLOAT_EQ(missing.Advance(0x4E2D, 10.0f), 10.0f);
    Text& text = Label("abcd", 10.0f);
    text.Font(&missing);
    // Four letters of 6 units make 24, and a line is as high as the font size. The letters still
    // go into the draw list.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 24.0f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 10.0f);
    EXPECT_EQ(canvas.DrawList().size(), 4u);
    // Loaded once: asking again neither reloads nor logs.
    log.Clear();
    // The same path must give the same object, not an equal copy.
    EXPECT_EQ(&Font::Load(path), &missing);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
