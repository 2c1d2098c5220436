/*
 * Turns parsed rich text into measured lines and placed glyph boxes in successive passes.
 * BuildItems flattens the segments into a list of characters and sprites with advances, BreakLines
 * groups that list into lines, and Generate turns the lines into boxes with y pointing up. Measure
 * stops after the second pass, so measured and generated text break by the same rules. Lines are
 * index ranges into items_, so the passes must run in this order, and each Measure or Generate
 * call replaces the items and lines of the one before.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace Engine {

namespace {

// Widths within this of the line's room still fit: a label sized to its preferred width must
// not wrap because of rounding.
constexpr float FitTolerance = 0.01f;

// Decodes the code point at s[i] and moves i past it; i must be below s.size(). Malformed input
// gives U+FFFD and advances one byte, so the caller's loop ends and decoding resumes at the next
// byte. For E2 82 AC the lead byte gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364,
// which is U+20AC.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Going through uint8_t keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(s[k])); };
    const uint32_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte must lie inside the string, otherwise the loop below would read
    // past its end.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint32_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

void TextGenerator::BuildItems(const RichText::Parsed& parsed, const Settings& settings,
                               float fontSize) {
    items_.clear();
    const Font& base = settings.font != nullptr ? *settings.font : Font::Default();
    // Sizes set absolutely by a segment scale along with best fit. With a label size of 14 fitted
    // at 21 the ratio is 1.5, so a segment of size 28 becomes 42; relative segments scale by
    // multiplying fontSize.
    const float ratio = settings.fontSize > 0.0f ? fontSize / settings.fontSize : 1.0f;
    for (const RichText::Segment& segment : parsed.segments) {
        const float size =
            segment.size > 0.0f ? segment.size * ratio : fontSize * segment.sizeScale;
        const Font& font = (segment.bold || settings.bold) ? base.Bold() : base;
        Color color = settings.color;
        if (segment.hasColor) {
            color = segment.color;
        }
        if (segment.kind == RichText::Segment::Kind::Sprite) {
            const Sprite* sprite = nullptr;
            if (settings.atlas != nullptr) {
                sprite = segment.spriteIndex >= 0 ? settings.atlas->At(segment.spriteIndex)
                                                  : settings.atlas->Get(parsed.SpriteName(segment));
            }
            // A sprite that is not found or has no height is left out and takes no room, which
            // also protects the division below.
            if (sprite == nullptr || sprite->Size().y <= 0.0f) {
                continue;
            }
            Item item;
            item.sprite = sprite;
            item.size = size;
            // Sprites need a font too, because PushLine reads the line metrics from every item
            // except newlines.
            item.font = &font;
            // The sprite is as tall as the em size and keeps its proportions: 64 x 32 at size 20
            // advances by 40.
            item.advance = size * sprite->Size().x / sprite->Size().y;
            item.color = Color{1.0f, 1.0f, 1.0f, settings.color.a};
            item.breakAfter = true;
            items_.push_back(item);
            continue;
        }
        const std::string_view text = parsed.SegmentText(segment);
        // Zero means no kerning partner. It starts afresh in each segment and after a newline, so
        // pairs are not kerned across a change of style or line.
        uint32_t previous = 0;
        size_t i = 0;
        while (i < text.size()) {
            const uint32_t cp = DecodeUtf8(text, i);
            // Dropped entirely, so "\r\n" counts as one line break.
            if (cp == '\r') {
                continue;
            }
            Item item;
            item.codepoint = cp;
            item.font = &font;
            item.size = size;
            item.color = color;
            item.tagColor = segment.hasColor;
            if (cp == '\n') {
                item.newline = true;
                items_.push_back(item);
                previous = 0;
                continue;
            }
            item.space = cp == ' ' || cp == '\t' || cp == 0x3000;
            item.breakAfter = Font::IsWideCharacter(cp);
            item.advance = cp == '\t' ? font.Advance(' ', size) * 4.0f : font.Advance(cp, size);
            if (previous != 0) {
                item.advance += font.Kerning(previous, cp, size);
            }
            previous = cp;
            items_.push_back(item);
        }
    }
}

// Appends the line for items [begin, end). Trailing spaces stay in the range but not in the width,
// so they do not shift centred or right-aligned text: advances of 8, 8 and a final space of 4 give
// a width of 16.
void TextGenerator::PushLine(uint32_t begin, uint32_t end, const Settings& settings,
                             float fontSize) {
    Line line;
    line.begin = begin;
    line.end = end;
    uint32_t visibleEnd = end;
    while (visibleEnd > begin && (items_[visibleEnd - 1].space || items_[visibleEnd - 1].newline)) {
        --visibleEnd;
    }
    float gap = 0.0f;
    bool any = false;
    for (uint32_t i = begin; i < end; ++i) {
        const Item& item = items_[i];
        if (i < visibleEnd) {
            line.width += item.advance;
        }
        if (item.newline) {
            continue;
        }
        any = true;
        line.ascent = std::max(line.ascent, item.font->Ascent(item.size));
        line.descent = std::max(line.descent, item.font->Descent(item.size));
        gap = std::max(gap, item.font->LineGap(item.size));
    }
    // A line with nothing but its newline, or no items at all, takes the base font's metrics, so
    // blank lines and empty text still have height.
    if (!any) {
        const Font& base = settings.font != nullptr ? *settings.font : Font::Default();
        line.ascent = base.Ascent(fontSize);
        line.descent = base.Descent(fontSize);
        gap = base.LineGap(fontSize);
    }
    // Spacing scales the line's height but not its ascent, so the first baseline keeps its
    // distance from the top of the text. Ascent 12, descent 4 and gap 2 at spacing 1.5 give 27.
    line.height = (line.ascent + line.descent + gap) * settings.lineSpacing;
    lines_.push_back(line);
}

// Greedy line breaking: an item that overflows ends the line at the last break opportunity, or
// right before itself if there is none. With advances of 10 and a width of 30, "ab cd" overflows
// at "c" (40), breaks after the space and gives two lines of width 20.
void TextGenerator::BreakLines(const Settings& settings, float fontSize, float maxWidth) {
    lines_.clear();
    // A negative or infinite width turns wrapping off, while 0 still wraps, leaving each visible
    // item on its own line.
    const bool wrap = std::isfinite(maxWidth) && maxWidth >= 0.0f;
    const auto count = static_cast<uint32_t>(items_.size());
    uint32_t lineStart = 0;
    float width = 0.0f;
    int64_t lastBreak = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const Item& item = items_[i];
        if (item.newline) {
            PushLine(lineStart, i + 1, settings, fontSize);
            lineStart = i + 1;
            width = 0.0f;
            lastBreak = -1;
            continue;
        }
        const float w = width + item.advance;
        // Requiring i > lineStart puts at least one item on a line, however narrow the room.
        // Spaces may hang over the edge, since they do not count towards the width at a line's
        // end.
        if (wrap && w > maxWidth + FitTolerance && i > lineStart && !item.space) {
            if (lastBreak >= static_cast<int64_t>(lineStart)) {
                const auto breakEnd = static_cast<uint32_t>(lastBreak + 1);
                PushLine(lineStart, breakEnd, settings, fontSize);
                lineStart = breakEnd;
            } else {
                PushLine(lineStart, i, settings, fontSize);
                lineStart = i;
            }
            lastBreak = -1;
            width = 0.0f;
            // Items after the break point have already been passed over, so their advances,
            // including the current one, are summed again for the new line.
            for (uint32_t k = lineStart; k <= i; ++k) {
                width += items_[k].advance;
            }
        } else {
            width = w;
        }
        // Recorded after the overflow test, so an item that does not fit cannot serve as the break
        // point of the line it overflows.
        if (item.space || item.breakAfter) {
            lastBreak = i;
        }
    }
    // Empty text gets one line, and a final newline gets an empty line after it, so "a\n" has two.
    // The order of the tests matters: with no items, lines_.empty() is true and back() is not
    // called.
    if (lineStart < count || lines_.empty() || items_.back().newline) {
        PushLine(lineStart, count, settings, fontSize);
    }
    textWidth_ = 0.0f;
    textHeight_ = 0.0f;
    for (const Line& line : lines_) {
        textWidth_ = std::max(textWidth_, line.width);
        textHeight_ += line.height;
    }
}

glm::vec2 TextGenerator::Measure(const RichText::Parsed& parsed, const Settings& settings,
                                 float fontSize, float maxWidth) {
    BuildItems(parsed, settings, fontSize);
    BreakLines(settings, fontSize, maxWidth);
    return {textWidth_, textHeight_};
}

void TextGenerator::Generate(const RichText::Parsed& parsed, const Settings& settings,
                             float fontSize) {
    glyphs_.clear();
    const Rect& rect = settings.rect;
    BuildItems(parsed, settings, fontSize);
    BreakLines(settings, fontSize, settings.wrap ? std::max(rect.width, 0.0f) : -1.0f);
    if (settings.truncate) {
        // Removes whole lines from the bottom until the rest fits: three lines of 20 in a height
        // of 50 leave two. A rectangle lower than the first line ends up with none.
        while (!lines_.empty() && textHeight_ > rect.height + FitTolerance) {
            textHeight_ -= lines_.back().height;
            lines_.pop_back();
        }
        textWidth_ = 0.0f;
        for (const Line& line : lines_) {
            textWidth_ = std::max(textWidth_, line.width);
        }
    }
    const float hFraction = HorizontalFraction(settings.alignment);
    const float vFraction = VerticalFractionFromTop(settings.alignment);
    // The free height is shared out by the fraction: height 100, text 40 and a fraction of 0.5 put
    // the top 70 above the bottom edge. Text taller than the rectangle makes the free height
    // negative, so at 0.5 it sticks out equally at both ends.
    const float top = rect.y + rect.height - (rect.height - textHeight_) * vFraction;
    float consumed = 0.0f;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float baseline = top - consumed - line.ascent;
        consumed += line.height;
        float x = rect.x + (rect.width - line.width) * hFraction;
        for (uint32_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (item.newline) {
                continue;
            }
            Glyph glyph;
            glyph.codepoint = item.codepoint;
            glyph.font = item.font;
            glyph.size = item.size;
            glyph.color = item.color;
            glyph.tagColor = item.tagColor;
            glyph.line = static_cast<int>(l);
            if (item.sprite != nullptr) {
                glyph.sprite = item.sprite;
                // Sprites sit on the baseline, dipping like a descender.
                glyph.box = {x, baseline - item.size * 0.15f, item.advance, item.size};
                glyphs_.push_back(glyph);
            } else if (!item.space) {
                // GlyphBox is relative to the pen position on the baseline. Characters with an
                // empty box produce no glyph, but like spaces they still move the pen.
                const Rect box = item.font->GlyphBox(item.codepoint, item.size);
                if (box.width > 0.0f && box.height > 0.0f) {
                    glyph.box = {x + box.x, baseline + box.y, box.width, box.height};
                    glyphs_.push_back(glyph);
                }
            }
            x += item.advance;
        }
    }
}

}  // namespace Engine
