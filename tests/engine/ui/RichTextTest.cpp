/*
 * Checks how the rich text parser splits a string into plain text and styled segments. Most checks
 * go through Describe, which writes the segments as one readable string, so a table row can state
 * a whole result. Recognised tags vanish from the plain text, while malformed, unknown or
 * unmatched ones stay in it as typed. The remaining tests cover switched-off parsing, very long
 * tags, colour values and the reuse of a result object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/RichText.h"

namespace {

using Engine::RichText;

// One line per parse: each segment as 'text' or sprite, with its style.
std::string Describe(const RichText::Parsed& parsed) {
    // Style marks are added just where they differ from the default, so an unstyled segment is its
    // quoted text alone.
    std::string out;
    for (const RichText::Segment& s : parsed.segments) {
        if (!out.empty()) {
            out += ", ";
        }
        // An index of 0 or more means the sprite was given by number; otherwise it is known by
        // name.
        if (s.kind == RichText::Segment::Kind::Sprite && s.spriteIndex >= 0) {
            out.append("sprite#").append(std::to_string(s.spriteIndex));
        } else if (s.kind == RichText::Segment::Kind::Sprite) {
            out.append("sprite:").append(parsed.SpriteName(s));
        } else {
            out.append("'").append(parsed.SegmentText(s)).append("'");
        }
        if (s.bold) {
            out += " b";
        }
        if (s.size > 0.0f) {
            // Rounds halves away from zero, so a size of 24.5 shows as s25.
            out.append(" s").append(std::to_string(std::lround(s.size)));
        }
        // A percentage is left as a scale when no absolute size surrounds it. Within <size=10> a
        // 200% is already worked out by the parser and shows as s20 with no scale.
        if (s.sizeScale != 1.0f) {
            out.append(" x").append(std::to_string(std::lround(s.sizeScale * 100.0f))).append("%");
        }
        if (s.hasColor) {
            // A space, a hash, eight digits and the terminator take 11 bytes.
            char hex[16];
            std::snprintf(hex, sizeof hex, " #%02X%02X%02X%02X",
                          static_cast<int>(std::lround(s.color.r * 255.0f)),
                          static_cast<int>(std::lround(s.color.g * 255.0f)),
                          static_cast<int>(std::lround(s.color.b * 255.0f)),
                          static_cast<int>(std::lround(s.color.a * 255.0f)));
            out += hex;
        }
    }
    return out;
}

// `plain` is the text without recognised tags, and `segments` is the output of Describe. Sprites
// add nothing to `plain`.
struct ParseCase {
    const char* source;
    const char* plain;
    const char* segments;
};

// Tag names ignore case, and a tag left open holds to the end of the text. A closing tag with
// nothing to close is text, as the second </b> in "<b>x</b></b>" shows.
const ParseCase ParseCases[] = {
    {"", "", ""},
    {"plain", "plain", "'plain'"},
    {"a<b>b</b>c", "abc", "'a', 'b' b, 'c'"},
    {"<B>X</B>", "X", "'X' b"},
    {"<size=20>big</size> small", "big small", "'big' s20, ' small'"},
    {"<size=50%>half</size>", "half", "'half' x50%"},
    {"<size=10>a<size=200%>b</size>c</size>", "abc", "'a' s10, 'b' s20, 'c' s10"},
    {"<size=24.5px>p</size>", "p", "'p' s25"},
    {"<color=#FF0000>red</color>", "red", "'red' #FF0000FF"},
    {"<color=#00FF0080>half</color>", "half", "'half' #00FF0080"},
    {"<color=#fff>w</color>", "w", "'w' #FFFFFFFF"},
    {"<color=\"#0000ff\">q</color>", "q", "'q' #0000FFFF"},
    {"<color=Yellow>y</color>", "y", "'y' #FFFF00FF"},
    {"<color=red>open to the end", "open to the end", "'open to the end' #FF0000FF"},
    {"<b><color=red>x</color>y</b>", "xy", "'x' b #FF0000FF, 'y' b"},
    {"a<sprite=3>b", "ab", "'a', sprite#3, 'b'"},
    {"<sprite name=\"icon_coin\"> 12", " 12", "sprite:icon_coin, ' 12'"},
    {"<sprite name=error>boom", "boom", "sprite:error, 'boom'"},
    // Malformed or unknown tags are text.
    {"<size=abc>x", "<size=abc>x", "'<size=abc>x'"},
    {"<size=-3>x", "<size=-3>x", "'<size=-3>x'"},
    {"<color=#12>x", "<color=#12>x", "'<color=#12>x'"},
    {"<color=nope>x", "<color=nope>x", "'<color=nope>x'"},
    {"<sprite=-1>", "<sprite=-1>", "'<sprite=-1>'"},
    {"<sprite name=>", "<sprite name=>", "'<sprite name=>'"},
    {"<i>x</i>", "<i>x</i>", "'<i>x</i>'"},
    {"a < b > c", "a < b > c", "'a < b > c'"},
    {"</b>x", "</b>x", "'</b>x'"},
    {"x</size>", "x</size>", "'x</size>'"},
    {"<b", "<b", "'<b'"},
    {"<<b>x</b>", "<x", "'<', 'x' b"},
    {"<b>x</b></b>", "x</b>", "'x' b, '</b>'"},
    {"<b >x</b >", "x", "'x' b"},
    {"<>", "<>", "'<>'"},
    {"中文<b>测试</b>", "中文测试", "'中文', '测试' b"},
};

TEST(RichText, ParsesTheTagsAndKeepsMalformedOnesAsText) {
    // One result object serves all the rows, so state left over from a row would also show up in
    // the next.
    RichText::Parsed parsed;
    for (const ParseCase& c : ParseCases) {
        SCOPED_TRACE(c.source);
        RichText::Parse(c.source, true, parsed);
        EXPECT_EQ(parsed.text, c.plain);
        EXPECT_EQ(Describe(parsed), c.segments);
    }
}

TEST(RichText, PlainModeShowsTagsAsTyped) {
    RichText::Parsed parsed;
    RichText::Parse("<b>x</b>", false, parsed);
    EXPECT_EQ(parsed.text, "<b>x</b>");
    EXPECT_EQ(Describe(parsed), "'<b>x</b>'");
}

// The value has 1,000 letters and names no colour; the tag must come back whole, without being
// cut.
TEST(RichText, ALongUnterminatedTagIsText) {
    RichText::Parsed parsed;
    const std::string source = "<color=" + std::string(1000, 'a') + ">z";
    RichText::Parse(source, true, parsed);
    EXPECT_EQ(parsed.text, source);
}

TEST(RichText, ColourValues) {
    Engine::Color c;
    // The last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502. The named grey
    // is exactly 0.5 instead.
    EXPECT_TRUE(RichText::ParseColor("#80808080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(RichText::ParseColor("grey", c));
    EXPECT_EQ(c, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A failed parse must leave the caller's colour as it was.
    const Engine::Color before = c;
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    EXPECT_FALSE(RichText::ParseColor("", c));
    EXPECT_FALSE(RichText::ParseColor("#", c));
    EXPECT_EQ(c, before);
}

TEST(RichText, ReusedResultDoesNotKeepOldState) {
    RichText::Parsed parsed;
    // Leaves bold, size and colour open on purpose; the next parse has to start without them.
    RichText::Parse("<b><size=30><color=red>open", true, parsed);
    RichText::Parse("next", true, parsed);
    EXPECT_EQ(Describe(parsed), "'next'");
}

}  // namespace
