#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// The rich-text subset of UI labels, parsed into plain text plus styled segments.
//
// Tags: <b>…</b> (bold), <size=N>…</size> (em size N in canvas units; N% of the label's size;
// "px" allowed after N), <color=V>…</color> (V: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name:
// black, blue, brown, cyan, gray, grey, green, lime, magenta, maroon, navy, olive, orange,
// purple, red, silver, teal, white, yellow; names are case-insensitive, values may be quoted),
// <sprite=N> (atlas sprite N) and <sprite name=NAME> or <sprite name="NAME"> (by name).
//
// Malformed input never fails: an unknown tag, a tag with a bad value (<size=abc>,
// <color=#12>), a '<' without a closing '>' and a closing tag with no open tag of its kind all
// appear as literal text. A closing tag closes the innermost open tag of its kind; tags left open
// apply to the end of the text.
class RichText {
public:
    struct Segment {
        enum class Kind : uint8_t { Text, Sprite };
        Kind kind = Kind::Text;
        // Text: a byte range of Parsed::text (UTF-8).
        uint32_t begin = 0;
        uint32_t length = 0;
        // Absolute em size (> 0), or 0 for the label's size times `sizeScale`.
        float size = 0.0f;
        float sizeScale = 1.0f;
        bool bold = false;
        bool hasColor = false;
        Color color{};
        // Sprite: by index (>= 0) or by name (a byte range of Parsed::spriteNames).
        int spriteIndex = -1;
        uint32_t nameBegin = 0;
        uint32_t nameLength = 0;
    };

    // The result of a parse; reuse one to parse again without allocating once it has grown.
    struct Parsed {
        std::string text;
        std::string spriteNames;
        std::vector<Segment> segments;

        std::string_view SegmentText(const Segment& s) const {
            return std::string_view(text).substr(s.begin, s.length);
        }
        std::string_view SpriteName(const Segment& s) const {
            return std::string_view(spriteNames).substr(s.nameBegin, s.nameLength);
        }

        // Open-tag stacks, kept here so that a reused result parses without allocating.
        std::vector<float> sizeStack;
        std::vector<float> scaleStack;
        std::vector<Color> colorStack;
    };

    // Parses `source`. Without `rich`, the whole source is one plain segment.
    static void Parse(std::string_view source, bool rich, Parsed& out);
    // Reads a colour value (see the class comment). False (and `out` untouched) when malformed.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace Engine
