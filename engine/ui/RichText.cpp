/*
 * Scans the source once, copying literal runs into one plain string and recording how each run is
 * drawn. At each '<' the text before it is flushed under the style then in force, and only
 * afterwards is the tag tried, since a tag changes the style of what follows. Open sizes and
 * colours live on stacks in the result, bold in a counter, and the top of each gives the current
 * style. A tag that is refused changes no state and falls back into the text, where it joins its
 * neighbours in one segment.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/math/HexColor.h"

namespace Engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Searched in order by ParseColor. The array size must match the list: a larger one would add
// entries with empty names, which an empty value would match. Note that "green" is half intensity
// and "lime" is full, and that "clear" has zero alpha.
constexpr std::array<NamedColor, 20> NamedColors = {{
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},       {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"brown", {0.647f, 0.165f, 0.165f, 1.0f}}, {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"green", {0.0f, 0.5f, 0.0f, 1.0f}},       {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},     {"maroon", {0.5f, 0.0f, 0.0f, 1.0f}},
    {"navy", {0.0f, 0.0f, 0.5f, 1.0f}},        {"olive", {0.5f, 0.5f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},    {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},         {"silver", {0.753f, 0.753f, 0.753f, 1.0f}},
    {"teal", {0.0f, 0.5f, 0.5f, 1.0f}},        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},      {"clear", {0.0f, 0.0f, 0.0f, 0.0f}},
}};

// Longest tag looked at; anything longer is text.
constexpr size_t MaxTagLength = 256;

// Compares byte by byte. The casts matter because tolower and the other cctype calls are undefined
// for negative char values, which UTF-8 bytes can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length test keeps a lone quote character from counting as both ends. Only a matching
    // pair is removed, and spaces inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// Splits "name rest" at the first character that is not a letter.
std::string_view TakeName(std::string_view& s) {
    // Advances the caller's view past the name: "size=20" gives "size" and leaves "=20". With no
    // leading letter the name is empty, which matches no tag.
    size_t n = 0;
    while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n])) != 0) {
        ++n;
    }
    std::string_view name = s.substr(0, n);
    s.remove_prefix(n);
    return name;
}

// "=value" (with optional spaces around '='); false when there is no '='.
bool TakeValue(std::string_view rest, std::string_view& value) {
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') {
        return false;
    }
    value = Unquote(rest.substr(1));
    // An empty value is refused as well, so <color=> and <size=""> stay literal text.
    return !value.empty();
}

// Accepts "24", "24px" and "150%", the last as 150 with percent set. Number and percent may be
// overwritten even when the result is false, so use them only on success.
bool ParseSize(std::string_view value, float& number, bool& percent) {
    percent = false;
    if (value.size() > 1 && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    } else if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "px")) {
        value.remove_suffix(2);
    }
    const char* first = value.data();
    const char* last = value.data() + value.size();
    const auto result = std::from_chars(first, last, number);
    // The whole value must be consumed, so "20abc" and "20 px" fail. The finite test is needed
    // because from_chars also reads "inf" and "nan".
    return result.ec == std::errc() && result.ptr == last && std::isfinite(number) && number > 0.0f;
}

bool ParseIndex(std::string_view value, int& index) {
    const char* first = value.data();
    const char* last = value.data() + value.size();
    const auto result = std::from_chars(first, last, index);
    // A value too large for int fails through ec. Negative numbers are refused because -1 marks a
    // sprite segment that has no index.
    return result.ec == std::errc() && result.ptr == last && index >= 0;
}

// State of one parse. It writes straight into the caller's result, which must outlive it and start
// out cleared.
class Parser {
public:
    explicit Parser(RichText::Parsed& out) : out_(out) {}

    void AppendText(std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        RichText::Segment style = CurrentStyle();
        const auto begin = static_cast<uint32_t>(out_.text.size());
        out_.text.append(piece);
        // Extends the previous segment when the style is unchanged. "a < b" arrives as "a " and "<
        // b" but ends up as one segment, as does text around an empty <b></b>. A sprite in between
        // prevents the merge.
        if (!out_.segments.empty()) {
            RichText::Segment& last = out_.segments.back();
            if (last.kind == RichText::Segment::Kind::Text && last.begin + last.length == begin &&
                SameStyle(last, style)) {
                last.length += static_cast<uint32_t>(piece.size());
                return;
            }
        }
        style.begin = begin;
        style.length = static_cast<uint32_t>(piece.size());
        out_.segments.push_back(style);
    }

    // Applies the tag starting at source[at] ('<'); returns its length, or 0 if it is text.
    size_t TryTag(std::string_view source, size_t at) {
        size_t end = at + 1;
        // Stops at a second '<' so that in "<<b>" the first is text and the second still opens a
        // tag. The length limit also bounds the work spent on each unmatched '<'.
        while (end < source.size() && source[end] != '>' && source[end] != '<' &&
               end - at < MaxTagLength) {
            ++end;
        }
        if (end >= source.size() || source[end] != '>') {
            return 0;
        }
        std::string_view content = source.substr(at + 1, end - at - 1);
        const size_t length = end - at + 1;
        if (!content.empty() && content.front() == '/') {
            content.remove_prefix(1);
            const std::string_view name = TakeName(content);
            // Spaces after the name are allowed, as in </b >, but anything else makes the closing
            // tag literal.
            if (!Trim(content).empty()) {
                return 0;
            }
            return Close(name) ? length : 0;
        }
        const std::string_view name = TakeName(content);
        return Open(name, content) ? length : 0;
    }

private:
    RichText::Segment CurrentStyle() const {
        // Size 0 with a scale means relative to the label, so with no size tag open the style is 0
        // and 1.
        RichText::Segment s;
        s.bold = boldDepth_ > 0;
        s.size = out_.sizeStack.empty() ? 0.0f : out_.sizeStack.back();
        s.sizeScale = out_.scaleStack.empty() ? 1.0f : out_.scaleStack.back();
        s.hasColor = !out_.colorStack.empty();
        if (s.hasColor) {
            s.color = out_.colorStack.back();
        }
        return s;
    }

    static bool SameStyle(const RichText::Segment& a, const RichText::Segment& b) {
        // Colour is compared only when set. Exact float comparison is enough, since both sides are
        // copies of stack entries or defaults.
        return a.bold == b.bold && a.size == b.size && a.sizeScale == b.sizeScale &&
               a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color);
    }

    bool Close(std::string_view name) {
        if (EqualsIgnoreCase(name, "b")) {
            if (boldDepth_ == 0) {
                return false;
            }
            --boldDepth_;
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) {
            if (out_.sizeStack.empty()) {
                return false;
            }
            // Both stacks are pushed and popped together, so testing one for empty covers the
            // other.
            out_.sizeStack.pop_back();
            out_.scaleStack.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "color")) {
            if (out_.colorStack.empty()) {
                return false;
            }
            out_.colorStack.pop_back();
            return true;
        }
        return false;
    }

    // Each check comes before the first change, so a false return leaves stacks, names and
    // segments as they were.
    bool Open(std::string_view name, std::string_view rest) {
        if (EqualsIgnoreCase(name, "b")) {
            if (!Trim(rest).empty()) {
                return false;
            }
            ++boldDepth_;
            return true;
        }
        std::string_view value;
        if (EqualsIgnoreCase(name, "size")) {
            float number = 0.0f;
            bool percent = false;
            if (!TakeValue(rest, value) || !ParseSize(value, number, percent)) {
                return false;
            }
            // A percentage applies to the enclosing size. Inside <size=40>, 50% becomes an
            // absolute 20; with no absolute size open, it multiplies the scale, so 50% inside 50%
            // gives 0 and 0.25.
            const RichText::Segment current = CurrentStyle();
            if (!percent) {
                out_.sizeStack.push_back(number);
                out_.scaleStack.push_back(1.0f);
            } else if (current.size > 0.0f) {
                out_.sizeStack.push_back(current.size * number / 100.0f);
                out_.scaleStack.push_back(1.0f);
            } else {
                out_.sizeStack.push_back(0.0f);
                out_.scaleStack.push_back(current.sizeScale * number / 100.0f);
            }
            return true;
        }
        if (EqualsIgnoreCase(name, "color")) {
            Color color;
            if (!TakeValue(rest, value) || !RichText::ParseColor(value, color)) {
                return false;
            }
            out_.colorStack.push_back(color);
            return true;
        }
        if (EqualsIgnoreCase(name, "sprite")) {
            // A sprite takes the style around it but adds no text: begin marks its place in the
            // string and length stays 0. It needs no closing tag.
            RichText::Segment sprite = CurrentStyle();
            sprite.kind = RichText::Segment::Kind::Sprite;
            sprite.begin = static_cast<uint32_t>(out_.text.size());
            std::string_view trimmed = Trim(rest);
            if (!trimmed.empty() && trimmed.front() == '=') {
                int index = -1;
                if (!TakeValue(trimmed, value) || !ParseIndex(value, index)) {
                    return false;
                }
                sprite.spriteIndex = index;
            } else {
                const std::string_view attribute = TakeName(trimmed);
                if (!EqualsIgnoreCase(attribute, "name") || !TakeValue(trimmed, value)) {
                    return false;
                }
                // Stored as an offset, not a view, because appending later names may move the
                // buffer.
                sprite.nameBegin = static_cast<uint32_t>(out_.spriteNames.size());
                sprite.nameLength = static_cast<uint32_t>(value.size());
                out_.spriteNames.append(value);
            }
            out_.segments.push_back(sprite);
            return true;
        }
        return false;
    }

    RichText::Parsed& out_;
    int boldDepth_ = 0;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    // Tag values arrive unquoted already; this serves direct callers of ParseColor.
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::optional<Color> parsed = HexColor::Parse(value.substr(1));
        if (parsed) {
            out = *parsed;
        }
        return parsed.has_value();
    }
    for (const NamedColor& named : NamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view source, bool rich, Parsed& out) {
    // The stacks must be cleared too, or tags left open in the previous parse would style this
    // one. The source must not point into the result's own strings, which are emptied here.
    out.text.clear();
    out.spriteNames.clear();
    out.segments.clear();
    out.sizeStack.clear();
    out.scaleStack.clear();
    out.colorStack.clear();
    Parser parser(out);
    if (!rich) {
        // An empty source gives no segment at all.
        parser.AppendText(source);
        return;
    }
    // Text from runStart up to i is pending. For "a<b>b</b>", "a" is flushed at 1, the tag
    // consumes 3, "b" is flushed in bold at 5, and the closing tag consumes 4 to reach the end at
    // 9.
    size_t runStart = 0;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        parser.AppendText(source.substr(runStart, i - runStart));
        const size_t consumed = parser.TryTag(source, i);
        if (consumed > 0) {
            i += consumed;
            runStart = i;
        } else {
            // Not a tag: the '<' starts the next run of literal text.
            runStart = i;
            ++i;
        }
    }
    // Flushes the tail; runStart may equal the source length, which substr allows and which adds
    // nothing.
    parser.AppendText(source.substr(runStart));
}

}  // namespace Engine
