#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

class Font;
class SpriteAtlas;
struct Sprite;

// Lays out parsed rich text inside a rectangle: line breaking at spaces (and between wide CJK
// characters; a word longer than the line breaks between characters), explicit "\n" breaks,
// alignment, line spacing and vertical truncation. Positions are in the rectangle's local
// space (canvas units, y up). Reuse one generator: after its buffers have grown it lays out
// without allocating.
class TextGenerator {
public:
    struct Settings {
        // Default when null: Font::Default().
        const Font* font = nullptr;
        float fontSize = 14.0f;
        Color color = Color::White();
        bool bold = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        // Wrap lines at the rectangle's width (else lines run on).
        bool wrap = true;
        // Drop the last lines while the text is taller than the rectangle (else it overflows).
        bool truncate = true;
        // Multiplies each line's height. Default 1.
        float lineSpacing = 1.0f;
        Rect rect{};
        // For sprite tags; without one sprites take no room and draw nothing.
        SpriteAtlas* atlas = nullptr;
    };

    struct Glyph {
        // The quad to draw, local space.
        Rect box{};
        uint32_t codepoint = 0;
        // The font to rasterise with (its bold variant when bold) and the em size.
        const Font* font = nullptr;
        float size = 0.0f;
        // The colour of a <color> tag, else the settings' colour.
        Color color{};
        bool tagColor = false;
        // Set for inline sprites (then codepoint and font are unused).
        const Sprite* sprite = nullptr;
        int line = 0;
    };

    // Lays the text out at `fontSize` (sizes of <size> tags scale with it relative to
    // settings.fontSize) and places its glyphs.
    void Generate(const RichText::Parsed& parsed, const Settings& settings, float fontSize);
    // The width of the widest line and the height of all lines when laid out in `maxWidth`
    // (a negative or infinite width does not wrap). No glyphs are placed.
    glm::vec2 Measure(const RichText::Parsed& parsed, const Settings& settings, float fontSize,
                      float maxWidth);

    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    float TextWidth() const { return textWidth_; }
    float TextHeight() const { return textHeight_; }

private:
    struct Item {
        uint32_t codepoint = 0;
        const Font* font = nullptr;
        float size = 0.0f;
        float advance = 0.0f;
        Color color{};
        bool tagColor = false;
        const Sprite* sprite = nullptr;
        bool space = false;
        bool breakAfter = false;
        bool newline = false;
    };
    struct Line {
        uint32_t begin = 0;
        uint32_t end = 0;
        float width = 0.0f;
        float ascent = 0.0f;
        float descent = 0.0f;
        float height = 0.0f;
    };

    void BuildItems(const RichText::Parsed& parsed, const Settings& settings, float fontSize);
    void BreakLines(const Settings& settings, float fontSize, float maxWidth);
    void PushLine(uint32_t begin, uint32_t end, const Settings& settings, float fontSize);

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    float textWidth_ = 0.0f;
    float textHeight_ = 0.0f;
};

}  // namespace Engine
